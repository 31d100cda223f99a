/*
 * Builds movement commands behind the ICommand interface, so that a caller needs no knowledge of
 * the concrete classes. Nothing moves here: the caller owns the new command and has to run it.
 */
#include "game/characters/MoveCommandFactory.h"

#include "game/characters/AIMoveCommand.h"
#include "game/characters/MoveCommand.h"

namespace game {

std::unique_ptr<ICommand> MoveCommandFactory::CreatePlayerMoveCommand(engine::Rigidbody& rb, const glm::vec3& movement,
                                                                      float moveSpeed, float rotationSpeed) {
    return std::make_unique<MoveCommand>(rb, movement, moveSpeed, rotationSpeed);
}

// Takes a point to walk to, where the player's command takes a direction.
std::unique_ptr<ICommand> MoveCommandFactory::CreateAIMoveCommand(engine::Rigidbody& rigidbody,
                                                                  const glm::vec3& destination, float speed,
                                                                  engine::Object* looaAtTarget) {
    return std::make_unique<AIMoveCommand>(rigidbody, destination, speed, looaAtTarget);
}

}  // namespace game
