#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CharacterPart.h"
#include "engine/scene/Component.h"

namespace engine {

// A person made of primitives, standing on its object's origin and facing its +Z: body,
// head with eyes, arms and legs. With an Animator on the same object (or a parent) the legs (and
// free arms) swing while its "Move" flag is on and the arms reach forward while "Carry"
// is on; the pose eases between those states.
class CharacterModel : public Component {
public:
    glm::vec4 BodyColour{0.36f, 0.62f, 0.90f, 1.0f};
    glm::vec4 SkinColour{0.98f, 0.80f, 0.66f, 1.0f};
    glm::vec4 LegColour{0.27f, 0.31f, 0.42f, 1.0f};
    float Height = 1.6f;    // metres, feet to top of head
    float StepRate = 1.8f;  // strides per second while moving

    // Moves the pose on by dt seconds towards walking and/or carrying.
    void Advance(float dt, bool moving, bool carrying);
    void OnLateUpdate() override;

    // The parts in this object's space for the current pose.
    std::vector<CharacterPart> Parts() const;

    // Current leg swing angle in degrees (positive: left leg forward).
    float LegSwing() const;
    // How far the arms are raised for carrying, 0..1.
    float CarryAmount() const { return _carry; }

private:
    float _phase = 0.0f;  // radians of the stride cycle
    float _walk = 0.0f;   // 0 standing .. 1 walking
    float _carry = 0.0f;  // 0 arms down .. 1 arms forward
};

}  // namespace engine
