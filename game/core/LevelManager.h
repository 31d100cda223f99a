#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "game/core/AreaType.h"
#include "game/core/ItemType.h"
#include "game/core/ManagerBase.h"

namespace game {

class CashRegister;
class Employee;
class Machine;
class Player;
class Shelf;
void RegisterCheckoutComponents();

using ShelvesListChangeHandler = std::function<void()>;
using TutorialEndHandler = std::function<void()>;

// The registry of the level: every shelf and machine, the register, the player and the
// three groups of hireable employees. It answers which shelf or machine a customer or an
// employee should go to, applies the saved upgrade levels, and spawns customers on a
// repeating timer, up to a cap that grows with the number of open stations.
class LevelManager : public ManagerBase {
public:
    engine::Event<> OnShelvesListChanged;
    engine::Event<> OnTutorialEnd;
    engine::Ref<engine::Object> TrashBox;
    // Every shelf and machine of the level, bought or not, in registration order.
    std::vector<engine::Ref<Shelf>> Shelves;
    std::vector<engine::Ref<Machine>> Machines;
    engine::Ref<game::CashRegister> CashRegister;
    engine::Ref<game::Player> Player;
    // The cap on customers in the store, recomputed at every spawn tick from the larger of
    // the counts of open shelves and open machines: up to 3, 4 to 6, 7 or more.
    int MaxCustomerCapacity = 0;
    int CustomerCapacityArea1 = 3;
    int CustomerCapacityArea2 = 6;
    int CustomerCapacityArea3 = 9;
    // Seconds between spawn ticks (and before the first).
    float CustomerDelayTime = 3.0f;
    std::vector<engine::Ref<Employee>> SpidiEmployee;
    std::vector<engine::Ref<Employee>> BatmanEmployee;
    std::vector<engine::Ref<Employee>> IronEmployee;
    // Opening the area that switches this on ends the tutorial.
    engine::Ref<engine::Object> TutorialLastObject;

    void AddShelvesList(Shelf& shelf);
    // An open shelf with room for one more customer, at random.
    Shelf* GetRandomShelvesFromList();
    // Open, not full shelves of the product (and area), at random.
    Shelf* GetRandomShelvesFromList(ItemType itemType);
    Shelf* GetRandomShelvesFromList(ItemType itemType, AreaType areaType);
    // The first open shelf of the product, full or not.
    Shelf* GetActiveShelvesFromList(ItemType itemType);
    // The product of the area's open, not full shelf with the fewest items (the earliest on
    // a tie); None when there is none.
    ItemType GetShelfWithLeastItems(AreaType areaType);
    Machine* GetRandomMachineFromList();
    Machine* GetMachineFromList(AreaType type);
    // The machine of the product the area needs most; another open machine of the area
    // when that one is not bought yet.
    Machine* GetRandomMachineFromList(AreaType areaType);
    int GetActiveMachineCount() const;
    int GetActiveShelfCount() const;
    bool IsSpidiActive() const;
    bool IsBatmanActive() const;
    bool IsIronActive() const;
    void SwitchSpidiEmployeeCapacity(int i);
    void SwitchSpidiEmployeeMoveSpeed(int i);
    void SwitchBatmanEmployeeCapacity(int i);
    void SwitchBatmanEmployeeMoveSpeed(int i);
    void SwitchIronEmployeeCapacity(int i);
    void SwitchIronEmployeeMoveSpeed(int i);
    void OnCustomersStartArriving();
    void SpawnCustomer();

    void OnGameStateChanged(GameState newState) override;
    void OnCreated() override;
    void OnDisabled() override;

private:
    friend void RegisterCheckoutComponents();
    bool Control = false;
    engine::EventToken _shelvesToken = 0;
};

}  // namespace game
