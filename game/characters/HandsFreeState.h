/*
 * The upper-body state of a character that carries nothing: it reports its type and remembers its
 * owner on entry, while updating and leaving it do nothing.
 */
#pragma once
#include "engine/scene/Ref.h"
#include "game/characters/CharacterUpperBaseState.h"

namespace game {

class Character;

// Nothing in the hands.
class HandsFreeState : public CharacterUpperBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override {}
    void ExitState() override {}
    CharacterUpperStateType Type() const override { return CharacterUpperStateType::HandsFree; }

private:
    engine::Ref<Character> _character;
};

}  // namespace game
