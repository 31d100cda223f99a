/*
 * Steers a character by its Target: SetTarget stores the point and raises OnTargetChanged, whose
 * handler, subscribed in OnCreated, enters a move state unless the character is already there or
 * about to be destroyed.
 */
#include "game/characters/AICharacter.h"

#include <cmath>

#include "game/characters/CharacterStateFactory.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

bool AICharacter::CheckInput() {
    // A character whose object is on its way out has nowhere left to walk.
    if (Owner().DestroyPending()) return false;
    return !NearTarget(ArriveDistance);
}

bool AICharacter::NearTarget(float distance) const {
    const glm::vec3 position = Owner().Position();
    return std::abs(position.x - Target.x) < distance && std::abs(position.z - Target.z) < distance;
}

// Both fields are written before the event, because the move state entered by the handler copies
// them into its walk.
void AICharacter::SetTarget(const glm::vec3& target, engine::Object* lookTarget) {
    Target = target;
    LookAtTarget = lookTarget;
    OnTargetChanged.Raise();
}

void AICharacter::HandleTargetChanged() {
    if (CheckInput()) SetCharacterState(CharacterStateFactory::AIMoveState());
}

void AICharacter::ChangeTarget(float f) {
    Invoke("InvokeTarget", f, [this] { InvokeTarget(); });
}

// With no pool or parking point the character keeps its present target.
void AICharacter::InvokeTarget() {
    ObjectPoolingManager* pool = CurrentPool();
    engine::Object* parking = pool ? pool->AIParent.Get() : nullptr;
    if (!parking) return;
    SetTarget(parking->Position(), nullptr);
}

void AICharacter::OnCreated() {
    Character::OnCreated();
    _targetChangedToken = OnTargetChanged.Add([this] { HandleTargetChanged(); });
}

void AICharacter::OnDestroyed() {
    Character::OnDestroyed();
    OnTargetChanged.Remove(_targetChangedToken);
    _targetChangedToken = 0;
}

}  // namespace game
