/*
 * Walks an AI character to its Target by driving one move command: EnterState creates it and plans
 * the path, UpdateState advances it and then tests for arrival, and ExitState starts the closing
 * turn.
 */
#include "game/characters/AIMoveState.h"

#include <glm/gtx/norm.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/characters/AICharacter.h"
#include "game/characters/AnimatorBoolean.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/characters/MoveCommandFactory.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

namespace {

// Target holds a point and not the object it came from, so positions are compared: a squared
// distance below 1e-10 means closer than 0.00001.
bool IsParkingPoint(const glm::vec3& target) {
    ObjectPoolingManager* pool = CurrentPool();
    const engine::Object* parking = pool ? pool->AIParent.Get() : nullptr;
    return parking && glm::length2(target - parking->Position()) < 1e-10f;
}

}  // namespace

void AIMoveState::EnterState(ManagerBase& managerBase) {
    auto* character = managerBase.As<AICharacter>();
    if (!character) return;
    _aiCharacter = character;
    character->SetAnimState(AnimatorBoolean::Move, true);
    engine::Rigidbody* body = character->Rigidbody.Get();
    if (!body) return;
    _moveCommand = MoveCommandFactory::CreateAIMoveCommand(
        *body, character->Target, static_cast<float>(character->MoveSpeed), character->LookAtTarget.Get());
    _moveCommand->ExecuteIn();
}

void AIMoveState::UpdateState() {
    AICharacter* character = _aiCharacter.Get();
    if (!character) return;
    if (_moveCommand) _moveCommand->Execute();
    const bool parking = IsParkingPoint(character->Target);
    // With offsets of 0.6 and 0.4 on x and z, a walk to the parking point ends here while one to
    // any other target goes on.
    if (character->CheckInput() && !(parking && character->NearTarget(AICharacter::ParkingArriveDistance))) return;
    if (parking) {
        character->SetCharacterState(CharacterStateFactory::PassiveState());
    } else {
        character->SetCharacterState(CharacterStateFactory::IdleState());
    }
}

// Also runs when a new target cuts the walk short, so the turn starts then too.
void AIMoveState::ExitState() {
    if (_moveCommand) _moveCommand->ExecuteCon();
    if (AICharacter* character = _aiCharacter.Get()) character->SetAnimState(AnimatorBoolean::Move, false);
}

}  // namespace game
