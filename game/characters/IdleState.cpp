#include "game/characters/IdleState.h"

#include "engine/physics/Rigidbody.h"
#include "engine/schedule/Routine.h"
#include "game/characters/Casier.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"

namespace game {

namespace {

// The test of an idle step once the employee's errand (if any) has ended. It runs against
// whatever state the character is in by then.
void StartWalkingIfAway(Character& character) {
    if (!character.CheckInput()) return;
    if (character.As<Player>()) {
        character.SetCharacterState(CharacterStateFactory::MoveState());
    } else if (character.As<AICharacter>()) {
        character.SetCharacterState(CharacterStateFactory::AIMoveState());
    }
}

engine::Routine AfterErrand(engine::Ref<Character> character, engine::CompletionPtr errand) {
    co_await errand;
    if (Character* c = character.Get()) StartWalkingIfAway(*c);
}

}  // namespace

void IdleState::EnterState(ManagerBase& managerBase) {
    if (auto* player = managerBase.As<Player>()) {
        _character = player;
        _isPlayer = true;
        if (engine::Rigidbody* body = player->Rigidbody.Get()) {
            rigidbodyConstraints = body->Constraints();
            body->SetConstraints(engine::Rigidbody::FreezeAll);
        }
    } else if (managerBase.As<Customer>() || managerBase.As<Casier>() || managerBase.As<Employee>()) {
        _character = static_cast<Character*>(&managerBase);
    }
}

void IdleState::UpdateState() {
    Character* character = _character.Get();
    if (!character) return;
    auto* employee = character->As<Employee>();
    if (!employee) {
        StartWalkingIfAway(*character);
        return;
    }
    engine::CompletionPtr errand = employee->ChooseAction();
    if (!errand || errand->Done) {
        StartWalkingIfAway(*character);
        return;
    }
    // Later physics steps start routines of their own meanwhile; each ends with the test.
    character->StartRoutine(AfterErrand(character, std::move(errand)));
}

void IdleState::ExitState() {
    if (!_isPlayer) return;
    if (Character* player = _character.Get())
        if (engine::Rigidbody* body = player->Rigidbody.Get()) body->SetConstraints(rigidbodyConstraints);
}

}  // namespace game
