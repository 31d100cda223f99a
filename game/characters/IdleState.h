#pragma once
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMainBaseState.h"

namespace game {

class Character;

// Standing still. The player is frozen in place (its constraint flags are saved and every
// axis locked) until it moves again; an AI character starts walking as soon as it is not
// at its target; an employee first waits for its errand to end.
class IdleState : public CharacterMainBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override;
    void ExitState() override;
    CharacterMainStateType Type() const override { return CharacterMainStateType::Idle; }

    // The player's constraint flags from before it was frozen.
    unsigned SavedConstraints() const { return rigidbodyConstraints; }

private:
    // Owners that are remembered: the player and the AI kinds.
    engine::Ref<Character> _character;
    unsigned rigidbodyConstraints = 0;
    bool _isPlayer = false;
};

}  // namespace game
