#pragma once
#include <memory>

#include "game/characters/CharacterMainBaseState.h"
#include "game/characters/CharacterUpperBaseState.h"

namespace game {

// Every state switch of a character takes a fresh state object from here; none is reused.
class CharacterStateFactory {
public:
    CharacterStateFactory() = delete;

    static std::shared_ptr<CharacterMainBaseState> MoveState();
    static std::shared_ptr<CharacterMainBaseState> IdleState();
    static std::shared_ptr<CharacterMainBaseState> PassiveState();
    static std::shared_ptr<CharacterMainBaseState> AIMoveState();
    static std::shared_ptr<CharacterUpperBaseState> HandsFreeState();
    static std::shared_ptr<CharacterUpperBaseState> CarryingState();
};

}  // namespace game
