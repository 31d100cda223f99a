#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

// Straight-line blends for the value types tweens animate.
inline float Interpolate(float a, float b, float p) { return a + (b - a) * p; }
inline glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float p) { return a + (b - a) * p; }
inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float p) { return a + (b - a) * p; }
inline glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float p) { return a + (b - a) * p; }
// Rotations turn the shortest way (slerp flips to the nearer of q and -q).
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float p) {
    return glm::normalize(glm::slerp(a, b, p));
}
// Counts move in whole steps: the blend rounded to the nearest integer.
inline int Interpolate(int a, int b, float p) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
}

// Tweens any value reached through a getter and a setter, from its value at the start to End.
template <class T>
class ValueTrack : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTrack(Getter get, Setter set, T end) : _get(std::move(get)), _set(std::move(set)), _end(end) {}

    void Begin(World&) override { _start = _get(); }
    void Apply(float p) override { _set(p == 1.0f ? _end : Interpolate(_start, _end, p)); }

private:
    Getter _get;
    Setter _set;
    T _start{};
    T _end;
};

}  // namespace engine
