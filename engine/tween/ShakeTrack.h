#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

class Object;

// Shakes an object's local rotation (Euler offsets in degrees) or local scale around the
// value it had at the start, and puts it back exactly there at the end.
//
// The shake visits `Vibrato` points and glides smoothly between them: rest, point 1, ...,
// point n, rest, each leg taking the same time. Point i lies `Strength` (per axis) along a
// direction that is the previous direction reversed and then turned by a random angle of
// at most `Randomness` degrees, so 0 shakes back and forth along one line and 180 anywhere.
// With FadeOut the points shrink linearly to nothing by the end. Directions come from the
// world's random source, so a seed replays the same shake.
class ShakeTrack : public TweenTrack {
public:
    enum class Property { LocalRotation, LocalScale };

    ShakeTrack(Object& target, Property property, const glm::vec3& strength, int vibrato, float randomness,
               bool fadeOut);

    void Begin(World& world) override;
    void Apply(float p) override;

private:
    glm::vec3 OffsetAt(float p) const;
    void Write(const glm::vec3& offset);

    Object* _target;
    Property _property;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _startScale{1.0f};
    std::vector<glm::vec3> _points;
};

}  // namespace engine
