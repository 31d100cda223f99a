#include "game/characters/Employee.h"

#include "game/characters/CharacterStateFactory.h"
#include "game/core/CurrentLevel.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"

namespace game {

namespace {

// Lets go of a claimed spot; the reference is dropped so that a later release cannot
// free a spot that another employee has claimed since.
void Free(engine::Ref<ItemPlacer>& spot) {
    if (ItemPlacer* placer = spot.Get()) placer->IsItFull = false;
    spot.Reset();
}

}  // namespace

void Employee::SetMoveSpeed(int i) {
    if (i < 0 || i >= static_cast<int>(SpeedByLevel.size())) return;
    Character::SetMoveSpeed(SpeedByLevel[i]);
}

void Employee::SetCapacity(int i) {
    if (i < 0 || i >= static_cast<int>(CapacityByLevel.size())) return;
    Character::SetCapacity(CapacityByLevel[i]);
}

void Employee::OnEnabled() {
    AICharacter::OnEnabled();
    _isAction = false;
    CanInterackt = false;
    // Waits stand still: an employee coming into the store has nowhere to walk to yet.
    Target = Owner().Position();
}

void Employee::OnDisabled() {
    AICharacter::OnDisabled();
    _isAction = false;
    CanInterackt = false;
    Free(MachinePlacer);
    Free(ShelfPlacer);
}

void Employee::StopWalking() {
    Target = Owner().Position();
    SetCharacterState(CharacterStateFactory::IdleState());
}

engine::CompletionPtr Employee::ChooseAction() {
    LevelManager* level = CurrentLevel();
    if (_isAction || !level || level->GetActiveMachineCount() < 1) {
        if (!_noErrand) _noErrand = std::make_shared<engine::Completion>();
        _noErrand->Done = true;
        return _noErrand;
    }
    _isAction = true;
    return StartRoutine(RunErrand()).Done();
}

engine::Routine Employee::RunErrand() {
    co_await StartRoutine(GoToMachineAsync());
    _isAction = false;
}

engine::Routine Employee::GoToMachineAsync() {
    CanInterackt = false;
    Machine* machine = nullptr;
    if (LevelManager* level = CurrentLevel()) machine = level->GetRandomMachineFromList(AreaType);
    if (!machine) {
        if (engine::Object* home = BornPlaver.Get()) {
            SetTarget(home->Position(), nullptr);
            while (!Arrived()) co_await engine::NextFrame{};
        }
        while (!machine) {
            co_await engine::NextFrame{};
            if (LevelManager* level = CurrentLevel()) machine = level->GetRandomMachineFromList(AreaType);
        }
    }
    engine::Ref<Machine> station = machine;
    Interactable = machine;

    ItemPlacer* spot = station ? station->ChooseEmployeePlace() : nullptr;
    while (!spot) {
        co_await engine::NextFrame{};
        if (!station) co_return;
        spot = station->ChooseEmployeePlace();
    }
    MachinePlacer = spot;
    SetTarget(spot->Owner().Position(), &station->Owner());
    while (!Arrived()) co_await engine::NextFrame{};

    CanInterackt = true;
    while (static_cast<int>(Items.size()) < ItemCapacity) co_await engine::NextFrame{};
    CanInterackt = false;
    Free(MachinePlacer);

    Shelf* shelf = nullptr;
    while (true) {
        if (LevelManager* level = CurrentLevel()) shelf = level->GetRandomShelvesFromList(CurrentItem(), AreaType);
        Interactable = shelf;
        if (shelf) break;
        co_await engine::NextFrame{};
    }
    engine::Ref<Shelf> target = shelf;
    ItemPlacer* shelfSpot = target->ChooseEmployeePlace();
    while (!shelfSpot) {
        co_await engine::NextFrame{};
        if (!target) co_return;
        shelfSpot = target->ChooseEmployeePlace();
    }
    ShelfPlacer = shelfSpot;
    SetTarget(shelfSpot->Owner().Position(), &target->Owner());
    while (!Arrived()) co_await engine::NextFrame{};

    CanInterackt = true;
    while (target && target->Items.size() != target->ItemPlacerList.size() && !Items.empty())
        co_await engine::NextFrame{};
    CanInterackt = false;
    Free(ShelfPlacer);
    co_await engine::WaitSeconds{PauseSeconds};

    while (!Items.empty()) {
        LevelManager* level = CurrentLevel();
        engine::Object* bin = level ? level->TrashBox.Get() : nullptr;
        if (!bin) break;
        SetTarget(bin->Position(), nullptr);
        // The bin takes the stack as soon as the employee walks into it, which may be
        // short of its centre.
        while (!Arrived() && !Items.empty()) co_await engine::NextFrame{};
        // A solid bin's centre is never reached: the walk ends where the stack was taken,
        // so the employee is idle again and the next errand can start.
        if (!Arrived()) StopWalking();
        co_await engine::WaitSeconds{PauseSeconds};
    }
}

}  // namespace game
