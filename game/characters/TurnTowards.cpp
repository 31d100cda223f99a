/*
 * Blends the body's current rotation towards a heading and passes the result to the body.
 */
#include "game/characters/TurnTowards.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/MathUtil.h"

namespace game {

void TurnTowards(engine::Rigidbody& body, const glm::vec3& direction, float factor) {
    // A vector this short (under 0.00001) has no usable direction, and normalizing zero would
    // divide by zero.
    if (glm::length2(direction) < 1e-10f) return;
    const glm::quat facing = engine::LookRotation(glm::normalize(direction), glm::vec3(0, 1, 0));
    body.MoveRotation(glm::slerp(body.Rotation(), facing, std::clamp(factor, 0.0f, 1.0f)));
}

}  // namespace game
