#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/autoplay/Footprint.h"
#include "game/core/AreaType.h"
#include "game/core/GameState.h"
#include "game/core/ItemType.h"

namespace game {

// What the autoplay player knows of the store at one moment: a plain copy of the game's
// state, read once per decision, so that choosing what to do never touches the game.
enum class StationKind {
    TutorialMoney,  // the one-time pile of the first minutes
    Area,           // a locked patch that only opens what it is given (hiring spots and the like)
    Machine,
    Shelf,
    Register,
    MoneyPile,
    Upgrader,  // the pad beside a machine
    TrashBox,
};

const char* ToString(StationKind kind);

struct StationView {
    StationKind Kind = StationKind::Area;
    std::uint64_t Id = 0;  // the station's scene object: stable for the whole scene
    std::string Name;
    Footprint Where;
    // Locked patches: on offer (switched on and waiting to be bought). Bought stations: working.
    bool Offered = false;
    bool Open = false;
    int Cost = 0;  // still to pay
    ItemType Item = ItemType::None;
    AreaType Area = AreaType::None;
    // Machine: products on its pile. Shelf: products on it. Register: customers queued.
    // Money piles: bills on them.
    int Stock = 0;
    int Capacity = 0;  // machine pile or shelf slots
    // Shelf: customers assigned to it. Register: queued customers standing at their spot
    // with their products, ready to pay.
    int Waiting = 0;
    // Upgraders: upgrades done out of MaxLevel.
    int Level = 0;
    int MaxLevel = 0;
    // Upgraders: on the floor with an upgrade still to sell, so that a touch pays into it
    // (also while its machine is not bought and the pad is not on offer).
    bool TakesMoney = false;
    float Interval = 0.0f;      // machine: seconds between two products
    bool HiresCashier = false;  // a hiring patch that brings the cashier
};

// One button of the upgrade menu.
struct MenuUpgradeView {
    std::string Name;
    std::uint64_t Button = 0;  // the button's scene object
    bool ItemsTab = false;     // on the products tab (else the workers tab)
    bool Shown = false;        // its panel or row is on offer
    int Level = 0;             // bought so far
    int MaxLevel = 3;
    int Price = 0;  // of the next level
};

struct PlayerView {
    glm::vec3 Position{0.0f};
    ItemType Carrying = ItemType::None;
    int Carried = 0;  // products taken, those still flying onto the stack included
    int Landed = 0;   // products that have landed and can be given away
    int Capacity = 0;
};

struct StoreView {
    double Time = 0.0;
    GameState State = GameState::None;
    bool HasPlayer = false;
    int Balance = 0;
    PlayerView Player;
    std::vector<StationView> Stations;
    std::vector<MenuUpgradeView> MenuUpgrades;
    // The buttons the autoplay player taps (scene objects; 0 when absent).
    std::uint64_t StartButton = 0;
    std::uint64_t UpgradeButton = 0;
    std::uint64_t MenuWorkersTab = 0;
    std::uint64_t MenuItemsTab = 0;
    std::uint64_t MenuClose = 0;
    bool UpgradeButtonShown = false;
    bool MenuOpen = false;
    // The register's queue, first customer first (their scene objects).
    std::vector<std::uint64_t> Queue;
    bool CashierWorking = false;
    int Staff = 0;  // employees and cashier at work
    // Money earned per game second lately (the autoplay player's own figure; 0 when unknown).
    float IncomePerSecond = 0.0f;
    // Game time of the last purchase of this run (the autoplay player's own figure; -1 before).
    double LastPurchaseAt = -1.0;

    const StationView* Find(std::uint64_t id) const;
    const StationView* First(StationKind kind) const;
    // Locked things that can still be bought (areas, machines, shelves, upgrader levels,
    // menu levels) and the ones that are.
    int BoughtCount() const;
    int PurchasableCount() const;
    bool EverythingBought() const { return PurchasableCount() > 0 && BoughtCount() == PurchasableCount(); }
};

}  // namespace game
