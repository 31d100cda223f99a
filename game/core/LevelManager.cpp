/*
 * Runs the shop floor: the first registered shelf starts a repeating spawn tick, and each tick may
 * send one customer to an open shelf. The pickers filter the registered lists and then take a
 * random, first or emptiest match, skipping references whose object is gone. Stations stay listed
 * whether open or not, so their state is tested at each question. Creation also hands the saved
 * upgrade levels to the employees and the player.
 */
#include "game/core/LevelManager.h"
#include "game/core/CurrentPool.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/InteractableState.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"
#include "game/ui/UICharacterCanvas.h"

namespace game {

using engine::Ref;

namespace {

bool IsOpen(const Shelf& shelf) { return shelf.CurrentState == InteractableState::Active; }
bool IsOpen(const Machine& machine) { return machine.CurrentState == InteractableState::Active; }
// A shelf without placers counts as full, so it is never picked for restocking.
bool IsFull(const Shelf& shelf) { return shelf.Items.size() >= shelf.ItemPlacerList.size(); }

// Every live entry of the list that passes the test, in list order. The list is scratch
// kept for the next call for the same type (spawn ticks ask many times a second): use it
// before asking again.
template <class T, class Test>
const std::vector<T*>& Candidates(const std::vector<Ref<T>>& list, Test test) {
    static std::vector<T*> out;
    // Clearing keeps the capacity, so the list stops allocating once it has grown to its longest
    // answer.
    out.clear();
    for (const Ref<T>& ref : list)
        if (T* entry = ref.Get(); entry && test(*entry)) out.push_back(entry);
    return out;
}

template <class T, class Test>
int CountOf(const std::vector<Ref<T>>& list, Test test) {
    int n = 0;
    for (const Ref<T>& ref : list)
        if (T* entry = ref.Get(); entry && test(*entry)) ++n;
    return n;
}

template <class T>
T* PickAtRandom(engine::World& world, const std::vector<T*>& candidates) {
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive: three candidates give an index from 0 to 2. The empty case has
    // to be dealt with before this, as there is no index to draw.
    return candidates[world.Rand().Range(0, static_cast<int>(candidates.size()))];
}

bool AnyActive(const std::vector<Ref<Employee>>& group) {
    return std::any_of(group.begin(), group.end(), [](const Ref<Employee>& ref) {
        const Employee* employee = ref.Get();
        return employee && employee->Owner().ActiveInHierarchy();
    });
}

// The pointer to member lets the six switch methods below share one loop.
void ForEach(const std::vector<Ref<Employee>>& group, void (Employee::*apply)(int), int i) {
    for (const Ref<Employee>& ref : group)
        if (Employee* employee = ref.Get()) (employee->*apply)(i);
}

}  // namespace

void LevelManager::OnCreated() {
    ManagerBase::OnCreated();
    GameManager* manager = GameManager::Instance();
    if (manager) {
        // The base call has already subscribed this manager, so a change to MainMenu also reaches
        // its own handler, which acts on InGame alone. The state goes out before the reference is
        // set, so a handler that runs now does not yet find this manager there.
        manager->SetState(GameState::MainMenu);
        manager->LevelManager = this;
    }
    // The handler captures this, so the token is kept to take it off the event in OnDisabled.
    _shelvesToken = OnShelvesListChanged.Add([this] { OnCustomersStartArriving(); });
    SwitchSpidiEmployeeCapacity(UserData::GetSpidiEmployeeCapacityUpgradeTime());
    SwitchSpidiEmployeeMoveSpeed(UserData::GetSpidiEmployeeMoveSpeedUpgradeTime());
    SwitchBatmanEmployeeCapacity(UserData::GetBatmanEmployeeCapacityUpgradeTime());
    SwitchBatmanEmployeeMoveSpeed(UserData::GetBatmanEmployeeMoveSpeedUpgradeTime());
    SwitchIronEmployeeCapacity(UserData::GetIronEmployeeCapacityUpgradeTime());
    SwitchIronEmployeeMoveSpeed(UserData::GetIronEmployeeMoveSpeedUpgradeTime());
    // The scene names the player; the game manager knows it otherwise.
    if (!Player && manager) Player = manager->Player;
    // The qualified name is needed because the member Player hides the class of that name. Without
    // a player the saved levels are simply not applied.
    if (game::Player* player = Player.Get()) {
        player->SetCapacity(UserData::GetPlayerCapacityUpgradeTime());
        player->SetMoveSpeed(UserData::GetPlayerMoveSpeedUpgradeTime());
    }
}

void LevelManager::OnDisabled() {
    OnShelvesListChanged.Remove(_shelvesToken);
    _shelvesToken = 0;
}

void LevelManager::OnGameStateChanged(GameState newState) {
    // Opens the gate that SpawnCustomer tests first; while it is closed the ticks pass without
    // effect.
    if (newState == GameState::InGame) Control = true;
}

void LevelManager::AddShelvesList(Shelf& shelf) {
    // The shelf must be in the list before the event goes out, because the handler decides by the
    // list's size.
    Shelves.emplace_back(shelf);
    OnShelvesListChanged.Raise();
}

void LevelManager::OnCustomersStartArriving() {
    if (Shelves.empty()) {
        CancelInvoke("SpawnCustomer");
    } else if (Shelves.size() == 1) {
        // Only the step to exactly one shelf starts the timer, so a second or third shelf does not
        // start another.
        InvokeRepeating("SpawnCustomer", CustomerDelayTime, CustomerDelayTime, [this] { SpawnCustomer(); });
    }
}

void LevelManager::SpawnCustomer() {
    if (!Control) return;
    // The larger count decides: 4 open machines and 2 open shelves give 4, which selects
    // CustomerCapacityArea2, 6 by default.
    const int open = std::max(GetActiveMachineCount(), GetActiveShelfCount());
    if (open <= 3) {
        MaxCustomerCapacity = CustomerCapacityArea1;
    } else if (open <= 6) {
        MaxCustomerCapacity = CustomerCapacityArea2;
    } else {
        MaxCustomerCapacity = CustomerCapacityArea3;
    }
    ObjectPoolingManager* pool = CurrentPool();
    // The cap is held against customers active in the pool, so one that has been returned makes
    // room at the next tick.
    if (!pool || pool->GetActiveCustomersCount() >= MaxCustomerCapacity) return;
    // The shelf is chosen before a customer is taken, so a tick without a fitting shelf leaves the
    // pool untouched.
    Shelf* shelf = GetRandomShelvesFromList();
    if (!shelf) return;
    Customer* customer = pool->GetCustomerFromPool();
    if (!customer) return;
    // A BaseCapacity of 3 gives 1 to 3 items. The inner max turns 0 or less into 1, so the range
    // is never empty.
    customer->ItemCapacity = GetWorld().Rand().Range(1, std::max(customer->BaseCapacity, 1) + 1);
    customer->Interactable = shelf;
    // This item is looked up for its sprite only and is not handed to the customer.
    const Item* product = pool->GetItemFromType(static_cast<int>(shelf->CurrentItem));
    customer->ItemSprite = product ? product->ItemSprite : std::string();
    ItemPlacer* spot = shelf->ChooseCustomerPlace();
    if (!spot) {
        // No spot after all: straight back into the pool, so it does not count toward the
        // cap while standing nowhere.
        customer->Interactable = nullptr;
        if (UICharacterCanvas* canvas = customer->CharacterCanvas.Get(); canvas && customer->Started())
            canvas->Activate(false);
        pool->ReturnObjectToPool(&customer->Owner());
        return;
    }
    // Placer and target are set before the customer is given to the shelf, so the shelf receives
    // one that is fully set up.
    customer->ShelfPlacer = spot;
    customer->SetTarget(spot->Owner().Position(), &shelf->Owner());
    shelf->AddCustomerList(*customer);
}

Shelf* LevelManager::GetRandomShelvesFromList() {
    // The number of items does not matter here, so a customer may be sent to a shelf that is still
    // empty.
    return PickAtRandom(GetWorld(), Candidates(Shelves, [](const Shelf& s) {
                            return IsOpen(s) && static_cast<int>(s.Customers.size()) < s.CustomerCapacity;
                        }));
}

Shelf* LevelManager::GetRandomShelvesFromList(ItemType itemType) {
    return PickAtRandom(GetWorld(), Candidates(Shelves, [itemType](const Shelf& s) {
                            return IsOpen(s) && !IsFull(s) && s.CurrentItem == itemType;
                        }));
}

Shelf* LevelManager::GetRandomShelvesFromList(ItemType itemType, AreaType areaType) {
    return PickAtRandom(GetWorld(), Candidates(Shelves, [itemType, areaType](const Shelf& s) {
                            return IsOpen(s) && !IsFull(s) && s.CurrentItem == itemType && s.AreaType == areaType;
                        }));
}

Shelf* LevelManager::GetActiveShelvesFromList(ItemType itemType) {
    const auto& found =
        Candidates(Shelves, [itemType](const Shelf& s) { return IsOpen(s) && s.CurrentItem == itemType; });
    return found.empty() ? nullptr : found.front();
}

ItemType LevelManager::GetShelfWithLeastItems(AreaType areaType) {
    // Counts of 4, 2 and 2 pick the second shelf, since an equal count later on is not smaller.
    const Shelf* least = nullptr;
    for (const Shelf* shelf :
         Candidates(Shelves, [areaType](const Shelf& s) { return IsOpen(s) && !IsFull(s) && s.AreaType == areaType; }))
        if (!least || shelf->Items.size() < least->Items.size()) least = shelf;
    return least ? least->CurrentItem : ItemType::None;
}

Machine* LevelManager::GetRandomMachineFromList() {
    return PickAtRandom(GetWorld(), Candidates(Machines, [](const Machine& m) { return IsOpen(m); }));
}

Machine* LevelManager::GetMachineFromList(AreaType type) {
    return PickAtRandom(GetWorld(),
                        Candidates(Machines, [type](const Machine& m) { return IsOpen(m) && m.AreaType == type; }));
}

Machine* LevelManager::GetRandomMachineFromList(AreaType areaType) {
    // With no open shelf left to fill, this is None, and the result is null unless a machine
    // carries that type.
    const ItemType needed = GetShelfWithLeastItems(areaType);
    // Whether the machine is open is left out of this filter on purpose: a product with a closed
    // machine falls back to another machine below, while a product with no machine at all gives
    // null.
    const auto& makers = Candidates(
        Machines, [areaType, needed](const Machine& m) { return m.AreaType == areaType && m.Type == needed; });
    if (makers.empty()) return nullptr;
    if (IsOpen(*makers.front())) return makers.front();
    // This is null as well when the area has no open machine.
    return GetMachineFromList(areaType);
}

int LevelManager::GetActiveMachineCount() const {
    return CountOf(Machines, [](const Machine& m) { return IsOpen(m); });
}

int LevelManager::GetActiveShelfCount() const {
    return CountOf(Shelves, [](const Shelf& s) { return IsOpen(s); });
}

bool LevelManager::IsSpidiActive() const { return AnyActive(SpidiEmployee); }
bool LevelManager::IsBatmanActive() const { return AnyActive(BatmanEmployee); }
bool LevelManager::IsIronActive() const { return AnyActive(IronEmployee); }

// This and the five methods below pass the level on unchanged to each live employee of one group;
// creation calls them with the saved values.
void LevelManager::SwitchSpidiEmployeeCapacity(int i) { ForEach(SpidiEmployee, &Employee::SetCapacity, i); }
void LevelManager::SwitchSpidiEmployeeMoveSpeed(int i) { ForEach(SpidiEmployee, &Employee::SetMoveSpeed, i); }
void LevelManager::SwitchBatmanEmployeeCapacity(int i) { ForEach(BatmanEmployee, &Employee::SetCapacity, i); }
void LevelManager::SwitchBatmanEmployeeMoveSpeed(int i) { ForEach(BatmanEmployee, &Employee::SetMoveSpeed, i); }
void LevelManager::SwitchIronEmployeeCapacity(int i) { ForEach(IronEmployee, &Employee::SetCapacity, i); }
void LevelManager::SwitchIronEmployeeMoveSpeed(int i) { ForEach(IronEmployee, &Employee::SetMoveSpeed, i); }

}  // namespace game
