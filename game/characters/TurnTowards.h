#pragma once
#include <glm/glm.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

// Turns the body part of the way (spherical interpolation by `factor`, clamped to 0..1)
// towards facing along `direction` with world up as up. A zero direction turns nothing.
void TurnTowards(engine::Rigidbody& body, const glm::vec3& direction, float factor);

}  // namespace game
