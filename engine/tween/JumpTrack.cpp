/*
 * Moves the target along a straight line from the position recorded in Begin to the end point and
 * adds a parabolic height on top. Begin has to run before Apply, or the line would start at the
 * origin.
 */
#include "engine/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace engine {

JumpTrack::JumpTrack(Object& target, const glm::vec3& end, float power, int jumps)
    : _target(&target), _end(end), _power(power), _jumps(std::max(1, jumps)) {}

void JumpTrack::Begin(World&) { _start = _target->LocalPosition(); }

float JumpTrack::ArcHeight(float p, float power, int jumps) {
    // An overshooting ease must not start another hop past the end.
    const float hops = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
    // f is the progress within the current hop. With 2 jumps and p = 0.25, hops is 0.5, f is 0.5
    // and the height is power * 4 * 0.25, the full power.
    float f = hops - std::floor(hops);
    if (hops >= static_cast<float>(jumps)) f = 0.0f;
    return power * 4.0f * f * (1.0f - f);
}

void JumpTrack::Apply(float p) {
    if (p == 1.0f) {
        _target->SetLocalPosition(_end);
        return;
    }
    glm::vec3 position = _start + (_end - _start) * p;
    position.y += ArcHeight(p, _power, _jumps);
    _target->SetLocalPosition(position);
}

}  // namespace engine
