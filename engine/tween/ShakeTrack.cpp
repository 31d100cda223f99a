/*
 * Works out a random path of offsets once and then plays it back. Begin records the starting
 * rotation and scale and fills _points; Apply gets the offset for p from OffsetAt, and Write sets
 * it relative to the recorded start, not the current value, so errors do not build up from frame
 * to frame. Begin must come first, since OffsetAt indexes _points.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/MathUtil.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A uniform z with a uniform angle spreads directions evenly over the sphere. The max keeps
// rounding from handing sqrt a negative number.
glm::vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

ShakeTrack::ShakeTrack(Object& target, Property property, const glm::vec3& strength, int vibrato, float randomness,
                       bool fadeOut)
    : _target(&target),
      _property(property),
      _strength(strength),
      _vibrato(std::max(1, vibrato)),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut) {}

void ShakeTrack::Begin(World& world) {
    _startRotation = _target->LocalRotation();
    _startScale = _target->LocalScale();
    Random& random = world.Rand();
    _points.clear();
    glm::vec3 direction = RandomDirection(random);
    // The path starts and ends at rest, so n points are joined by n + 1 legs.
    const float legs = static_cast<float>(_vibrato + 1);
    for (int i = 1; i <= _vibrato; ++i) {
        if (i > 1) {
            // The order of the random draws is part of the result: changing it changes the shake a
            // given seed produces.
            const float turn = glm::radians(random.Range(-_randomness, _randomness));
            direction = glm::angleAxis(turn, RandomDirection(random)) * -direction;
        }
        // With 4 points there are 5 legs, and the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
        const float amplitude = _fadeOut ? 1.0f - static_cast<float>(i) / legs : 1.0f;
        _points.push_back(_strength * direction * amplitude);
    }
}

glm::vec3 ShakeTrack::OffsetAt(float p) const {
    const int legs = _vibrato + 1;
    // With 3 points and p = 0.625, position is 2.5: leg 2, halfway from _points[1] to _points[2].
    const float position = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(legs);
    const int leg = static_cast<int>(std::floor(position));
    if (leg >= legs) return glm::vec3(0.0f);
    const float f = position - static_cast<float>(leg);
    // This curve has zero slope at both ends, so the motion eases to a halt at each point instead
    // of turning sharply.
    const float smooth = f * f * (3.0f - 2.0f * f);
    const glm::vec3 from = leg == 0 ? glm::vec3(0.0f) : _points[leg - 1];
    const glm::vec3 to = leg == _vibrato ? glm::vec3(0.0f) : _points[leg];
    return from + (to - from) * smooth;
}

void ShakeTrack::Write(const glm::vec3& offset) {
    // Multiplying on the right applies the offset about the object's own starting axes, not the
    // parent's.
    if (_property == Property::LocalRotation)
        _target->SetLocalRotation(glm::normalize(_startRotation * EulerToQuat(offset)));
    else
        _target->SetLocalScale(_startScale + offset);
}

void ShakeTrack::Apply(float p) {
    if (p == 1.0f) {
        // Exactly back where it started, not a rounding away from it.
        if (_property == Property::LocalRotation)
            _target->SetLocalRotation(_startRotation);
        else
            _target->SetLocalScale(_startScale);
        return;
    }
    Write(OffsetAt(p));
}

}  // namespace engine
