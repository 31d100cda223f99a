#pragma once
#include <array>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Completion.h"
#include "engine/schedule/Routine.h"
#include "game/characters/AICharacter.h"
#include "game/core/AreaType.h"

namespace game {

class ItemPlacer;
class StaffComponentRegistration;

// A hired helper of one store area. On its own it repeats an errand: fetch a full stack
// from a machine of its area (the one making what the area's shelves lack most), stock a
// shelf of that kind that has room, take whatever is left to the trash box, and start
// again. While its area has no open machine it waits at home (BornPlaver). Its walking
// speed and carrying capacity follow the area's upgrade level.
class Employee : public AICharacter {
public:
    game::AreaType AreaType = game::AreaType::None;
    engine::Ref<ItemPlacer> ShelfPlacer;
    engine::Ref<ItemPlacer> MachinePlacer;
    // Standing on its claimed spot: machines and shelves serve it only while this is set.
    bool CanInterackt = false;
    engine::Ref<engine::Object> BornPlaver;

    // Indexed by upgrade level 0..3; level 3 repeats level 2.
    static constexpr std::array<int, 4> SpeedByLevel{2, 4, 9, 9};
    static constexpr std::array<int, 4> CapacityByLevel{1, 3, 5, 5};
    // Seconds the employee stands after stocking and at the trash box.
    static constexpr double PauseSeconds = 0.5;

    void OnGameStateChanged(GameState) override {}
    // Levels outside 0..3 leave the current value as it is.
    void SetMoveSpeed(int i) override;
    void SetCapacity(int i) override;

    // Starts the next errand unless one is under way or the level has no open machine;
    // the result is done when the errand started here has ended (at once otherwise).
    virtual engine::CompletionPtr ChooseAction();
    bool IsOnErrand() const { return _isAction; }

    // A pooled employee switched off mid-errand loses the errand (its routines stop): it
    // lets go of its spots and starts afresh when it is back.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class StaffComponentRegistration;
    engine::Routine GoToMachineAsync();
    engine::Routine RunErrand();
    bool Arrived() { return !CheckInput(); }
    // Ends the walk where the employee stands.
    void StopWalking();

    bool _isAction = false;
    // What ChooseAction hands out when no errand starts: already done, made once (it is
    // asked every physics step while the employee is busy).
    engine::CompletionPtr _noErrand;
};

}  // namespace game
