#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "game/characters/ICommand.h"

namespace engine {
class Rigidbody;
}

namespace game {

// One physics step of the player's walk: the body moves by the stick's deflection times the
// speed (a half-deflected stick walks at half speed) and turns a little towards where it
// walks. Made afresh every step.
class MoveCommand : public ICommand {
public:
    MoveCommand(engine::Rigidbody& rigidbody, const glm::vec3& movement, float moveSpeed, float rotationSpeed);

    void ExecuteIn() override {}
    void Execute() override;
    void ExecuteCon() override {}

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    glm::vec3 _movement;
    float _moveSpeed;
    float _rotationSpeed;
};

}  // namespace game
