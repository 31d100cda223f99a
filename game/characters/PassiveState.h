#pragma once
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMainBaseState.h"

namespace game {

class Character;

// The end of an AI character's visit: on entry it gives back what it carries, puts its gift
// box back, hides its overhead canvas and returns its object to the pool. It then does
// nothing until the pool hands the character out again.
class PassiveState : public CharacterMainBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override {}
    void ExitState() override {}
    CharacterMainStateType Type() const override { return CharacterMainStateType::Passive; }

private:
    engine::Ref<Character> _character;
};

}  // namespace game
