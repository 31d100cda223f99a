#pragma once
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMainBaseState.h"

namespace game {

class Player;

// The player walking under the joystick: one fresh move command per physics step, back
// to idle on the first step without input.
class MoveState : public CharacterMainBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override;
    void ExitState() override;
    CharacterMainStateType Type() const override { return CharacterMainStateType::Move; }

private:
    void PlayerMove();

    engine::Ref<Player> _character;
};

}  // namespace game
