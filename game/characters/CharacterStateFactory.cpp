/*
 * Creates the state objects for both of a character's state machines and returns them as pointers
 * to the base state, so callers can switch states without including the concrete classes.
 */
#include "game/characters/CharacterStateFactory.h"

#include "game/characters/AIMoveState.h"
#include "game/characters/CarryingState.h"
#include "game/characters/HandsFreeState.h"
#include "game/characters/IdleState.h"
#include "game/characters/MoveState.h"
#include "game/characters/PassiveState.h"

namespace game {

std::shared_ptr<CharacterMainBaseState> CharacterStateFactory::MoveState() {
    // The game:: prefix is needed: inside this class the plain name MoveState means the method,
    // which hides the state class. The same holds for the methods below.
    return std::make_shared<game::MoveState>();
}
std::shared_ptr<CharacterMainBaseState> CharacterStateFactory::IdleState() {
    return std::make_shared<game::IdleState>();
}
std::shared_ptr<CharacterMainBaseState> CharacterStateFactory::PassiveState() {
    return std::make_shared<game::PassiveState>();
}
std::shared_ptr<CharacterMainBaseState> CharacterStateFactory::AIMoveState() {
    return std::make_shared<game::AIMoveState>();
}
std::shared_ptr<CharacterUpperBaseState> CharacterStateFactory::HandsFreeState() {
    return std::make_shared<game::HandsFreeState>();
}
std::shared_ptr<CharacterUpperBaseState> CharacterStateFactory::CarryingState() {
    return std::make_shared<game::CarryingState>();
}

}  // namespace game
