#include "engine/render/CharacterModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float MaxLegSwing = 32.0f;     // degrees
constexpr float MaxArmSwing = 24.0f;     // degrees, free arms while walking
constexpr float CarryArmAngle = -80.0f;  // degrees about X: arms reach forward (+Z)
constexpr float BlendRate = 10.0f;       // per second

float Approach(float value, float target, float dt) {
    const float step = std::clamp(BlendRate * dt, 0.0f, 1.0f);
    return value + (target - value) * step;
}

// A limb hanging from `pivot`, rotated about X, its shape centred half a length below.
glm::mat4 Limb(glm::vec3 pivot, float degrees, glm::vec3 size) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    m = glm::rotate(m, glm::radians(degrees), glm::vec3(1, 0, 0));
    m = glm::translate(m, glm::vec3(0.0f, -size.y * 0.5f + size.x * 0.5f, 0.0f));
    return glm::scale(m, size);
}

glm::mat4 Placed(glm::vec3 centre, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), centre), size); }

}  // namespace

void CharacterModel::Advance(float dt, bool moving, bool carrying) {
    dt = std::max(dt, 0.0f);
    _walk = Approach(_walk, moving ? 1.0f : 0.0f, dt);
    _carry = Approach(_carry, carrying ? 1.0f : 0.0f, dt);
    if (_walk > 1e-3f) {
        _phase = std::fmod(_phase + dt * StepRate * glm::two_pi<float>(), glm::two_pi<float>());
    } else {
        _phase = 0.0f;
    }
}

void CharacterModel::OnLateUpdate() {
    bool moving = false, carrying = false;
    float speed = 1.0f;
    // The figure may be one of several looks under the character that owns the animator.
    if (auto* animator = GetComponentInParent<Animator>()) {
        moving = animator->GetBool("Move");
        carrying = animator->GetBool("Carry");
        speed = animator->Speed;
    }
    Advance(GetWorld().DeltaTime() * speed, moving, carrying);
}

float CharacterModel::LegSwing() const { return std::sin(_phase) * MaxLegSwing * _walk; }

std::vector<CharacterPart> CharacterModel::Parts() const {
    // Proportions of a 1.6 m figure with a big friendly head; everything scales with Height.
    const float k = std::max(Height, 0.05f) / 1.6f;
    const float swing = LegSwing();
    // The hips drop as the legs open so both feet stay on the floor: a natural bounce.
    const float legReach = 0.525f;
    const float bob = -(1.0f - std::cos(glm::radians(swing))) * legReach;
    const float armFree = std::sin(_phase) * MaxArmSwing * _walk;
    // Free arms swing against the legs; carrying arms hold still in front.
    const float armLeft = armFree * (1.0f - _carry) + CarryArmAngle * _carry;
    const float armRight = -armFree * (1.0f - _carry) + CarryArmAngle * _carry;

    using Role = CharacterPart::Role;
    std::vector<CharacterPart> parts;
    parts.reserve(8);
    auto add = [&](Role role, Shape shape, glm::vec3 size, glm::vec4 colour, glm::mat4 local) {
        const glm::mat4 scaled = glm::scale(glm::mat4(1.0f), glm::vec3(k)) * local;
        parts.push_back({role, shape, size * k, colour, scaled});
    };

    const glm::vec3 legSize{0.19f, 0.62f, 0.19f};
    add(Role::LegLeft, Shape::Capsule, legSize, LegColour, Limb({-0.11f, 0.525f + bob, 0.0f}, -swing, legSize));
    add(Role::LegRight, Shape::Capsule, legSize, LegColour, Limb({0.11f, 0.525f + bob, 0.0f}, swing, legSize));

    const glm::vec3 bodySize{0.50f, 0.66f, 0.40f};
    add(Role::Body, Shape::Capsule, bodySize, BodyColour, Placed({0.0f, 0.90f + bob, 0.0f}, bodySize));

    const glm::vec3 headSize{0.44f, 0.44f, 0.44f};
    const float headY = 1.38f + bob;
    add(Role::Head, Shape::Sphere, headSize, SkinColour, Placed({0.0f, headY, 0.0f}, headSize));
    const glm::vec3 eyeSize{0.06f, 0.08f, 0.04f};
    const glm::vec4 eyeColour{0.16f, 0.17f, 0.22f, 1.0f};
    add(Role::Eye, Shape::Sphere, eyeSize, eyeColour, Placed({-0.085f, headY + 0.03f, 0.205f}, eyeSize));
    add(Role::Eye, Shape::Sphere, eyeSize, eyeColour, Placed({0.085f, headY + 0.03f, 0.205f}, eyeSize));

    const glm::vec3 armSize{0.14f, 0.52f, 0.14f};
    add(Role::ArmLeft, Shape::Capsule, armSize, SkinColour, Limb({-0.31f, 1.14f + bob, 0.0f}, armLeft, armSize));
    add(Role::ArmRight, Shape::Capsule, armSize, SkinColour, Limb({0.31f, 1.14f + bob, 0.0f}, armRight, armSize));
    return parts;
}

}  // namespace engine
