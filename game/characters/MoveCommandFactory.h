#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "game/characters/ICommand.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

// Makes the movement commands: one per physics step for the player, one per walk for an
// AI character.
class MoveCommandFactory {
public:
    MoveCommandFactory() = delete;

    static std::unique_ptr<ICommand> CreatePlayerMoveCommand(engine::Rigidbody& rb, const glm::vec3& movement,
                                                             float moveSpeed, float rotationSpeed);
    static std::unique_ptr<ICommand> CreateAIMoveCommand(engine::Rigidbody& rigidbody, const glm::vec3& destination,
                                                         float speed, engine::Object* looaAtTarget);
};

}  // namespace game
