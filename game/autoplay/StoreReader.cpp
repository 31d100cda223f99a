/*
 * Builds a fresh snapshot of the store for the autoplay player: screens, the player, stations and
 * upgrade prices. Read is the way in: it has Scan walk the scene when the kept references are out
 * of date, empties the view, and lets each reader fill its part. Between scans the readers take
 * live state through those references, which may have lost their object since, so each is tested
 * before use. Stations and buttons leave here as object ids, not pointers, with 0 for none.
 */
#include "game/autoplay/StoreReader.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/characters/Casier.h"
#include "game/characters/CharacterMainStateType.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/Machine.h"
#include "game/stations/MoneyInteractable.h"
#include "game/stations/Office.h"
#include "game/stations/Shelf.h"
#include "game/stations/TrashBox.h"
#include "game/stations/TutorialMoney.h"
#include "game/stations/UpgradeMachine.h"
#include "game/ui/UIAlwaysOnGroup.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Null gives 0, so a button that is missing needs no test at the call.
std::uint64_t IdOf(const engine::Component* c) { return c ? c->Owner().Id() : 0; }

bool Shown(const engine::Component* c) { return c && c->IsActiveAndEnabled(); }

// Measures a collider as a rectangle on the floor: centre in world space, half extents along its
// own axes, and the turn about the vertical.
Footprint PatchOf(const engine::Collider& collider) {
    const engine::Object& o = collider.Owner();
    Footprint patch;
    patch.Centre = o.TransformPoint(collider.Center);
    const glm::vec3 scale = o.LossyScale();
    // The half size for a collider that is none of the shapes below.
    glm::vec2 half(0.3f);
    // A box of Size.x 4 at scale 0.5 is 2 wide, so its half is 1; abs keeps that positive on
    // mirrored objects. Round shapes take 0.7 of the radius, a square whose corners lie at about
    // 0.99 of it, so every point of the patch is still inside the circle.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        half = 0.5f * glm::vec2(box->Size.x * std::abs(scale.x), box->Size.z * std::abs(scale.z));
    else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        half = glm::vec2(sphere->Radius * std::abs(scale.x) * 0.7f);
    else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider))
        half = glm::vec2(capsule->Radius * std::abs(scale.x) * 0.7f);
    patch.HalfSize = half;
    // The local x axis as seen in the world, found as the difference of two points so that the
    // position cancels out. An axis pointing along world -z gives atan2(1, 0), a quarter turn.
    const glm::vec3 x = o.TransformPoint(glm::vec3(1.0f, 0.0f, 0.0f)) - o.Position();
    patch.Yaw = std::atan2(-x.z, x.x);
    return patch;
}

// Tells whether the component was a T, which lets Scan chain the calls and stop at the first type
// that fits.
template <class T>
bool Keep(engine::Component& c, std::vector<engine::Ref<T>>& into) {
    T* t = dynamic_cast<T*>(&c);
    if (t) into.emplace_back(*t);
    return t != nullptr;
}

// Which stations of a list are read: those still there, or only those on show.
enum class Listed { Alive, Shown };

// One view a station of the list, in list order: its kind, object, name and the floor patch
// of its trigger, then what `fill` adds for its kind.
template <class T, class Fill>
void ReadEach(const std::vector<engine::Ref<T>>& stations, StationKind kind, Listed listed, StoreView& view,
              Fill fill) {
    for (const auto& ref : stations) {
        T* station = ref.Get();
        // Alive still drops references whose object is gone; it only lets through those that are
        // not on show.
        if (!station || (listed == Listed::Shown && !Shown(station))) continue;
        StationView s;
        s.Kind = kind;
        s.Id = IdOf(station);
        s.Name = station->Owner().Name();
        s.Where = StoreReader::TriggerPatch(station->Owner());
        // Comes after the common fields, so fill can add to them or replace them.
        fill(*station, s);
        view.Stations.push_back(std::move(s));
    }
}

}  // namespace

// The object's own trigger goes before those of its children, and disabled ones are passed over.
// With none left, the patch is 0.6 by 0.6 around the object's position.
Footprint StoreReader::TriggerPatch(const engine::Object& object) {
    for (auto* collider : object.GetComponents<engine::Collider>())
        if (collider->IsTrigger && collider->IsActiveAndEnabled()) return PatchOf(*collider);
    for (auto* collider : object.GetComponentsInChildren<engine::Collider>())
        if (collider->IsTrigger && collider->IsActiveAndEnabled()) return PatchOf(*collider);
    Footprint patch;
    patch.Centre = object.Position();
    patch.HalfSize = glm::vec2(0.3f);
    return patch;
}

// Stops at the first missing link, which leaves the rest of the view as Read reset it.
void StoreReader::ReadScreens(StoreView& view) const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    view.State = manager->CurrentGameState;
    game::UIManager* ui = manager->UIManager.Get();
    if (!ui) return;
    if (UIMainMenuGroup* menu = ui->MainMenuGroup.Get()) {
        engine::UiButton* start = menu->BtnTapToStart.Get();
        // The start button's id is given only while it is on show, so a nonzero id means it is
        // there. The upgrade button's id is given either way, with its own flag beside it.
        if (Shown(start)) view.StartButton = IdOf(start);
    }
    if (UIAlwaysOnGroup* always = ui->AlwaysOnGroup.Get()) {
        engine::UiButton* upgrade = always->BtnUpgrade.Get();
        view.UpgradeButtonShown = Shown(upgrade);
        view.UpgradeButton = IdOf(upgrade);
        UIUpgradeMenu* menu = always->UpgradeMenu.Get();
        view.MenuOpen = Shown(menu);
        // The menu's buttons are passed on even while it is closed; MenuOpen says whether it is on
        // show.
        if (menu) {
            view.MenuWorkersTab = IdOf(menu->BtnWorkers.Get());
            view.MenuItemsTab = IdOf(menu->BtnItems.Get());
            view.MenuClose = IdOf(menu->BtnClose.Get());
        }
    }
}

// Lists the upgrades with level, price and button, whether or not the menu is open. Entries that
// the menu would not show stay in the list with Shown false.
void StoreReader::ReadMenu(StoreView& view) const {
    GameManager* manager = GameManager::Instance();
    game::UIManager* ui = manager ? manager->UIManager.Get() : nullptr;
    UIAlwaysOnGroup* always = ui ? ui->AlwaysOnGroup.Get() : nullptr;
    UIUpgradeMenu* menu = always ? always->UpgradeMenu.Get() : nullptr;
    // Past this line manager cannot be null, because menu is only reached through it.
    if (!menu) return;
    // What the menu shows as it opens: the player's panel always, a staff panel once its
    // area has hired, a price row once its product has an open shelf.
    LevelManager* level = manager->LevelManager.Get();
    const auto add = [&view](const std::string& name, const engine::UiButton* button, bool itemsTab, bool shown,
                             int bought, int price) {
        MenuUpgradeView m;
        m.Name = name;
        m.Button = IdOf(button);
        m.ItemsTab = itemsTab;
        // With no button there is nothing to press, so such an entry is not shown whatever the
        // panel's rule says.
        m.Shown = shown && m.Button != 0;
        m.Level = bought;
        // Product rows share this limit with the player and staff panels.
        m.MaxLevel = UIWorkerUpgrade::MaxLevel;
        m.Price = price;
        view.MenuUpgrades.push_back(std::move(m));
    };
    // One panel holds two upgrades, so a row carries two names, two levels and two price
    // functions. The levels are read as the table is built; the prices are asked for in the loop
    // below.
    struct Panel {
        const char* Move;
        const char* Capacity;
        const UIWorkerUpgrade* Widget;
        bool Shown;
        int MoveLevel, CapacityLevel;
        int (*MovePrice)(int);
        int (*CapacityPrice)(int);
    };
    // The staff rows need a level manager to be shown: without one they are still listed, but only
    // the player's row can have Shown true.
    const Panel panels[] = {
        {"player speed", "player capacity", menu->PlayerUpgrade.Get(), true, UserData::GetPlayerMoveSpeedUpgradeTime(),
         UserData::GetPlayerCapacityUpgradeTime(), UpgradeCalculation::GetPlayerMoveUpgradeCost,
         UpgradeCalculation::GetPlayerCapacityUpgradeCost},
        {"area 1 staff speed", "area 1 staff capacity", menu->SpidiUpgrade.Get(), level && level->IsSpidiActive(),
         UserData::GetSpidiEmployeeMoveSpeedUpgradeTime(), UserData::GetSpidiEmployeeCapacityUpgradeTime(),
         UpgradeCalculation::GetSpidiMoveUpgradeCost, UpgradeCalculation::GetSpidiCapacityUpgradeCost},
        {"area 2 staff speed", "area 2 staff capacity", menu->BatmanUpgrade.Get(), level && level->IsBatmanActive(),
         UserData::GetBatmanEmployeeMoveSpeedUpgradeTime(), UserData::GetBatmanEmployeeCapacityUpgradeTime(),
         UpgradeCalculation::GetBatmanMoveUpgradeCost, UpgradeCalculation::GetBatmanCapacityUpgradeCost},
        {"area 3 staff speed", "area 3 staff capacity", menu->IronUpgrade.Get(), level && level->IsIronActive(),
         UserData::GetIronEmployeeMoveSpeedUpgradeTime(), UserData::GetIronEmployeeCapacityUpgradeTime(),
         UpgradeCalculation::GetIronMoveUpgradeCost, UpgradeCalculation::GetironCapacityUpgradeCost},
    };
    for (const Panel& p : panels) {
        if (!p.Widget) continue;
        // The price asked for is that of the level after the current one: with 2 bought, the
        // function is called with 3. Nothing stops the call at the top level, so Level has to be
        // read together with MaxLevel.
        add(p.Move, p.Widget->BtnMove.Get(), false, p.Shown, p.MoveLevel, p.MovePrice(p.MoveLevel + 1));
        add(p.Capacity, p.Widget->BtnCapacity.Get(), false, p.Shown, p.CapacityLevel,
            p.CapacityPrice(p.CapacityLevel + 1));
    }
    for (const auto& ref : menu->Item) {
        const UIItemUpgrade* row = ref.Get();
        // A row that is gone or has no product is left out altogether, unlike one whose product is
        // merely not on sale.
        const game::Item* item = row ? row->Item.Get() : nullptr;
        if (!item) continue;
        const int bought = UserData::GetItemUpgradeTime(item->Type);
        const bool onSale = level && level->GetActiveShelvesFromList(item->Type);
        add("price of product " + std::to_string(static_cast<int>(item->Type)), row->BtnUpgrade.Get(), true, onSale,
            bought, UpgradeCalculation::GetItemUpgradeCost(item->Type, bought + 1));
    }
}

void StoreReader::ReadPlayer(StoreView& view) const {
    GameManager* manager = GameManager::Instance();
    Player* player = manager ? manager->Player.Get() : nullptr;
    // HasPlayer stays false here, and the figures in view.Player then mean nothing.
    if (!player || !player->IsActiveAndEnabled()) return;
    view.HasPlayer = true;
    PlayerView& p = view.Player;
    p.Position = player->Owner().Position();
    p.Carrying = player->CurrentItem();
    // Carried comes from ItemsCount, the list SoakMonitor also counts as a character's stack, and
    // Landed from Items; the two need not be equal.
    p.Carried = static_cast<int>(player->ItemsCount.size());
    p.Landed = static_cast<int>(player->Items.size());
    p.Capacity = player->ItemCapacity;
}

// Collects references to everything the readers need. Objects that appear later are not seen until
// the next scan, while state such as stock or cost is read live.
void StoreReader::Scan(const engine::World& world) {
    // Read compares these two with the world to decide when the next scan is due.
    _scene = world.CurrentScene();
    _scannedAt = world.Now();
    // All lists are emptied first; otherwise a second scan would add every station again.
    _registers.clear();
    _piles.clear();
    _tutorials.clear();
    _cashiers.clear();
    _employees.clear();
    _pads.clear();
    _offices.clear();
    _bins.clear();
    _areas.clear();
    // One walk over every object, switched on or not.
    std::vector<engine::Object*> open = world.RootObjects();
    while (!open.empty()) {
        engine::Object* o = open.back();
        open.pop_back();
        for (const auto& c : o->Components()) {
            if (auto* area = dynamic_cast<PurchasableArea*>(c.get())) {
                AreaRef ref{*area, {}, {}, {}, {}, false};
                const engine::Collider* passive = area->PassiveCollider.Get();
                const engine::Collider* active = area->ActiveCollider.Get();
                // Without a passive collider the area's trigger serves, and without an active one
                // the locked patch serves for both states. Both are measured here, so an area that
                // moves keeps its old patch until the next scan.
                ref.Locked = passive ? PatchOf(*passive) : TriggerPatch(area->Owner());
                ref.Opened = active ? PatchOf(*active) : ref.Locked;
                // Buying this area hires a cashier when one of the objects it opens has a Casier
                // on it or below it. The inner o is that object, not the one being walked.
                for (const auto& opened : area->NextObjectsToOpen)
                    if (const engine::Object* o = opened.Get(); o && o->GetComponentInChildren<Casier>(true))
                        ref.HiresCashier = true;
                // Remembers what else the area is, so ReadAreas needs no casts on each read.
                if (auto* machine = dynamic_cast<Machine*>(area)) ref.AsMachine = *machine;
                if (auto* shelf = dynamic_cast<Shelf*>(area)) ref.AsShelf = *shelf;
                _areas.push_back(std::move(ref));
                // An area is done with here and never reaches the chain below, so it cannot be
                // listed a second time as something else.
                continue;
            }
            // The chain stops at the first list that takes the component, so it lands in one at
            // most. The result of the whole expression is not used.
            Keep(*c, _registers) || Keep(*c, _piles) || Keep(*c, _tutorials) || Keep(*c, _cashiers) ||
                Keep(*c, _employees) || Keep(*c, _pads) || Keep(*c, _offices) || Keep(*c, _bins);
        }
        // Pushed in reverse because the stack hands out its last entry first: for children A and
        // B, where A has a child C, the order is A, C, B. The roots themselves are taken from last
        // to first. This order decides the order of stations in the view.
        open.insert(open.end(), o->Children().rbegin(), o->Children().rend());
    }
}

void StoreReader::ReadAreas(StoreView& view) const {
    for (const AreaRef& ref : _areas) {
        PurchasableArea* area = ref.Area.Get();
        if (!area) continue;
        StationView s;
        s.Kind = StationKind::Area;
        s.Id = IdOf(area);
        s.Name = area->Owner().Name();
        // Offered and Where go by this first value. A machine or shelf that is active but hidden
        // loses Open further down and is then neither open nor on offer.
        s.Open = area->CurrentState == InteractableState::Active;
        s.Cost = area->Cost;
        s.Area = area->AreaType;
        // On offer: the locked patch is in the store and listens for the player.
        s.Offered = !s.Open && Shown(area) && Shown(area->PassiveCollider.Get());
        s.Where = s.Open ? ref.Opened : ref.Locked;
        s.HiresCashier = ref.HiresCashier;
        if (const Machine* machine = ref.AsMachine.Get()) {
            s.Kind = StationKind::Machine;
            s.Item = machine->Type;
            s.Stock = static_cast<int>(machine->Items.size());
            s.Capacity = machine->Capacity();
            s.Interval = static_cast<float>(machine->ProduceItemDuration());
            s.Open = s.Open && Shown(machine);
        } else if (const Shelf* shelf = ref.AsShelf.Get()) {
            s.Kind = StationKind::Shelf;
            s.Item = shelf->CurrentItem;
            // Slots claimed by products still flying in are taken too.
            s.Stock = static_cast<int>(shelf->Items.size()) + shelf->ItemsInFlight();
            // With 5 products landed, 2 flying in and 8 placers, the view reads 7 of 8, which
            // leaves room for one more.
            s.Capacity = static_cast<int>(shelf->ItemPlacerList.size());
            s.Waiting = static_cast<int>(shelf->Customers.size());
            s.Open = s.Open && Shown(shelf);
        }
        view.Stations.push_back(std::move(s));
    }
}

// Every station, in the order the planner sees them: the checkout's, the areas, the pads,
// the offices.
void StoreReader::ReadStations(StoreView& view) const {
    ReadEach(_tutorials, StationKind::TutorialMoney, Listed::Shown, view, [](TutorialMoney& tutorial, StationView& s) {
        s.Open = true;
        s.Stock = static_cast<int>(tutorial.Moneys.size());
    });
    ReadEach(_registers, StationKind::Register, Listed::Shown, view, [&view](CashRegister& reg, StationView& s) {
        s.Open = true;
        for (const auto& c : reg.Customers) {
            Customer* customer = c.Get();
            if (!customer) continue;
            // For a register Stock is the number of customers in its queue, and Waiting those of
            // them who stand idle with products in hand. The ids of all registers go into the one
            // view.Queue.
            ++s.Stock;
            view.Queue.push_back(IdOf(customer));
            if (!customer->Items.empty() && customer->MainStateType() == CharacterMainStateType::Idle) ++s.Waiting;
        }
        // A Casier at any register on show sets the flag for the whole store.
        for (const auto& c : reg.Characters)
            if (dynamic_cast<Casier*>(c.Get())) view.CashierWorking = true;
    });
    ReadEach(_piles, StationKind::MoneyPile, Listed::Shown, view, [](MoneyInteractable& pile, StationView& s) {
        s.Open = true;
        s.Stock = static_cast<int>(pile.Moneys.size());
    });
    ReadEach(_bins, StationKind::TrashBox, Listed::Shown, view, [](TrashBox&, StationView& s) { s.Open = true; });
    ReadAreas(view);
    // Pads are read even when hidden, so their level and cost stay in the view with Offered false.
    ReadEach(_pads, StationKind::Upgrader, Listed::Alive, view, [](UpgradeMachine& pad, StationView& s) {
        const Machine* machine = pad.Machine.Get();
        s.Offered = Shown(&pad) && machine && machine->CurrentState == InteractableState::Active;
        s.Open = s.Offered;
        // Does not ask about the machine, so it can be true while Offered is false. A count equal
        // to LastUpgrade still has one upgrade to sell.
        s.TakesMoney = Shown(&pad) && pad.UpgradeCount <= UpgradeMachine::LastUpgrade;
        s.Cost = pad.Cost;
        s.MaxLevel = UpgradeMachine::LastUpgrade;
        // The count runs one ahead of the level: 1 is level 0, and LastUpgrade + 1 is the top
        // level. The clamp keeps a count of 0 from giving -1.
        s.Level = std::clamp(pad.UpgradeCount - 1, 0, s.MaxLevel);
    });
    // Offices share the kind Area but have a single patch for both states, the trigger that
    // ReadEach found.
    ReadEach(_offices, StationKind::Area, Listed::Alive, view, [](Office& office, StationView& s) {
        s.Open = office.CurrentState == InteractableState::Active;
        s.Offered = !s.Open && Shown(&office);
        s.Cost = office.Cost;
    });
    // Cashiers and employees go into one figure, and only those on show count.
    for (const auto& ref : _cashiers)
        if (Shown(ref.Get())) ++view.Staff;
    for (const auto& ref : _employees)
        if (Shown(ref.Get())) ++view.Staff;
}

void StoreReader::Read(const engine::World& world, StoreView& view) {
    // A new scene makes the old references useless, and within one scene they are renewed every
    // RescanEvery seconds. A clock that has gone back also forces a scan; otherwise the next one
    // would wait until time had passed the old mark again.
    if (world.CurrentScene() != _scene || world.Now() - _scannedAt >= RescanEvery || world.Now() < _scannedAt)
        Scan(world);
    // The readers append to lists and count upwards, so a view used before must be emptied or its
    // stations would pile up.
    view = StoreView{};
    view.Time = world.Now();
    view.Balance = UserData::GetCurrency();
    ReadScreens(view);
    ReadPlayer(view);
    ReadStations(view);
    ReadMenu(view);
}

}  // namespace game
