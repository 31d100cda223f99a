#pragma once
#include <glm/glm.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

class Object;

// Hops an object along its local position: the straight line from the start to End, plus
// `Jumps` arcs of height `Power` along the parent's up axis. Each arc is a parabola that
// peaks halfway through its hop, and the last hop lands exactly on End.
class JumpTrack : public TweenTrack {
public:
    JumpTrack(Object& target, const glm::vec3& end, float power, int jumps);

    void Begin(World& world) override;
    void Apply(float p) override;

    // Height above the straight line at progress p (0..1) for the given hop count.
    static float ArcHeight(float p, float power, int jumps);

private:
    Object* _target;
    glm::vec3 _start{0.0f};
    glm::vec3 _end;
    float _power;
    int _jumps;
};

}  // namespace engine
