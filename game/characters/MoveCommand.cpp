/*
 * Carries out one step of the player's walk: it takes the step's length from the body's world,
 * moves the body along the movement and then turns it the same way. If the body is gone, nothing
 * happens.
 */
#include "game/characters/MoveCommand.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/characters/TurnTowards.h"

namespace game {

MoveCommand::MoveCommand(engine::Rigidbody& rigidbody, const glm::vec3& movement, float moveSpeed, float rotationSpeed)
    : _rigidbody(rigidbody), _movement(movement), _moveSpeed(moveSpeed), _rotationSpeed(rotationSpeed) {}

void MoveCommand::Execute() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    const float dt = body->GetWorld().DeltaTime();
    // A deflection of 0.5 at speed 8 over a 0.02 s step moves the body by 0.08.
    body->MovePosition(body->Position() + _movement * _moveSpeed * dt);
    TurnTowards(*body, _movement, dt * _rotationSpeed);
}

}  // namespace game
