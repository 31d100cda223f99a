/*
 * Walks the player for as long as there is input. Entering switches the walking animation on and
 * remembers the player, each update moves it one step and then decides whether to go idle, and
 * leaving switches the animation off.
 */
#include "game/characters/MoveState.h"

#include "engine/ui/Joystick.h"
#include "game/characters/AnimatorBoolean.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/characters/MoveCommandFactory.h"
#include "game/characters/Player.h"

namespace game {

void MoveState::EnterState(ManagerBase& managerBase) {
    auto* player = managerBase.As<Player>();
    // For an owner that is not a Player the reference is not set, so a new state's other methods
    // do nothing.
    if (!player) return;
    _character = player;
    player->SetAnimState(AnimatorBoolean::Move, true);
}

void MoveState::UpdateState() {
    Player* player = _character.Get();
    if (!player) return;
    PlayerMove();
    // Tested after the move, because the state change leaves this state and should be the last
    // thing an update does.
    if (!player->CheckInput()) player->SetCharacterState(CharacterStateFactory::IdleState());
}

void MoveState::PlayerMove() {
    Player* player = _character.Get();
    const engine::Joystick* stick = Player::FindJoystick();
    engine::Rigidbody* body = player->Rigidbody.Get();
    if (!stick || !body) return;
    // The stick's vertical axis becomes world z; y stays 0, so the walk is level.
    const glm::vec3 movement(stick->Horizontal(), 0.0f, stick->Vertical());
    auto command = MoveCommandFactory::CreatePlayerMoveCommand(*body, movement, static_cast<float>(player->MoveSpeed),
                                                               static_cast<float>(player->RotateSpeed));
    command->Execute();
}

void MoveState::ExitState() {
    if (Player* player = _character.Get()) player->SetAnimState(AnimatorBoolean::Move, false);
}

}  // namespace game
