#include <algorithm>
#include <cmath>
#include <numbers>

#include <tweeny/easing.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// The flash family blinks: its value swings back and forth between a floor and a peak
// along (1 - cos(pi * Swings * t)) / 2, which is 0 at t = 0, at the peak at t = 1/3, back at
// the floor at t = 2/3 and at the peak again at t = 1 (Swings is odd, so it ends forward).
// The four kinds differ only in how floor and peak move over time:
//   Flash       floor 0,                 peak 1:              0 -> 1 -> 0 -> 1
//   InFlash     floor 0,                 peak t:              the blinks build up to the end
//   OutFlash    floor t,                 peak 1:              the blinks die down onto 1
//   InOutFlash  floor max(0, 2t - 1),    peak min(1, 2t):     build up, then die down
// Every kind starts at 0 and ends at 1; all but InFlash arrive there at rest, so a jump eased
// by them lands softly, while InFlash, like every In ease, arrives at speed.
constexpr float FlashSwings = 3.0f;

float Flash(float t, float floor, float peak) {
    const float swing = 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * FlashSwings * t));
    return floor + (peak - floor) * swing;
}

float Curve(Ease ease, float t) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
        case Ease::Flash: return Flash(t, 0.0f, 1.0f);
        case Ease::InFlash: return Flash(t, 0.0f, t);
        case Ease::OutFlash: return Flash(t, t, 1.0f);
        case Ease::InOutFlash: return Flash(t, std::max(0.0f, 2.0f * t - 1.0f), std::min(1.0f, 2.0f * t));
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential curves never quite reach their ends; tweens must land exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace engine
