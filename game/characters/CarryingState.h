#pragma once
#include "engine/scene/Ref.h"
#include "game/characters/CharacterUpperBaseState.h"

namespace game {

class Character;

// Carrying a stack: the animator's Carry flag is on exactly while this state is current.
class CarryingState : public CharacterUpperBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override {}
    void ExitState() override;
    CharacterUpperStateType Type() const override { return CharacterUpperStateType::Carrying; }

private:
    engine::Ref<Character> _character;
};

}  // namespace game
