/*
 * Tests how a shelf takes products from characters, hands them to a customer, saves its stock and
 * registers with the level. Each test describes its scene as JSON, builds it with Start, loads
 * characters through Give, then moves them in or out of the shelf's reach and lets frames pass
 * before checking. ItemsCount changes as soon as a product is handed over, while Items follows
 * once it has landed, so a check has to use the list that fits its moment.
 */
#include <string>
#include <vector>

#include "StationFixture.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"

using game::InteractableState;
using game::ItemType;
using game::Shelf;
using nlohmann::json;

namespace {

// The comic shelf at (0, 0, 4): characters stand around (0, 0, 2.8).
json ShelfScene(const json& fields, const json& more = json::array()) {
    json shelf = {{"template", "ComicShelf"}, {"name", "Rack"}, {"position", {0, 0, 4}}};
    // Indexing a missing key creates it, so both nested objects come into being here. Only the
    // fields passed in replace those of the template's Shelf.
    shelf["override"]["Shelf"] = fields;
    json scene = json::array({shelf});
    for (const auto& o : more) scene.push_back(o);
    return scene;
}

json OpenShelf() { return ShelfScene({{"CurrentState", "Active"}}); }

// Six of the template's eight slots.
json SixSlots() {
    json slots = json::array();
    for (int i = 0; i < 6; ++i) slots.push_back({{"ref", "Rack/Open/Slots/Slot" + std::to_string(i)}});
    return slots;
}

const glm::vec3 AtShelf{0, 0, 2.8f};
const glm::vec3 AwayFromShelf{0, 0, -4};

class ShelfTest : public StationTest {
protected:
    // Looks the shelf up on each call, so it still works after Restart; a reference kept from
    // before would point into the destroyed world.
    Shelf& Rack() { return Get<Shelf>("Rack"); }
    int OnShelf() { return static_cast<int>(Rack().Items.size()); }
    game::ObjectPoolingManager& Pool() { return Get<game::ObjectPoolingManager>("Pool"); }
    // Gives the character `n` products of the kind, landed.
    void Give(game::Character& character, ItemType type, int n) {
        // Raises the capacity only when it is below n and keeps a larger one, so a test that needs
        // exactly 3 sets that itself afterwards.
        character.ItemCapacity = std::max(character.ItemCapacity, n);
        for (int i = 0; i < n; ++i) {
            game::Item* item = Pool().GetItemFromPool(type);
            ASSERT_NE(item, nullptr);
            character.AddItemList(*item);
        }
        // The added 0.1 s, about five frames, lets the products land before Items is counted. A
        // failed ASSERT leaves only Give; the calling test runs on.
        Run(character.TakeItemDuration + 0.1);
        ASSERT_EQ(static_cast<int>(character.Items.size()), n);
    }
};

TEST_F(ShelfTest, ASixSlotShelfTakesSixOfEightOneAPass) {
    Start(ShelfScene({{"CurrentState", "Active"}, {"ItemPlacerList", SixSlots()}}));
    Give(ThePlayer(), ItemType::ComicSpider, 8);
    // PlayerAt runs two frames, and exactly one handover is expected in them: 8 carried becomes 7.
    PlayerAt(AtShelf);
    EXPECT_EQ(ThePlayer().ItemsCount.size(), 7u) << "one item on entering";
    // One item a pass, never two in a frame, until the six slots are claimed.
    std::size_t carried = ThePlayer().ItemsCount.size();
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // The difference is unsigned, so if the count ever rose it would wrap to a huge number and
        // fail this check too.
        EXPECT_LE(carried - ThePlayer().ItemsCount.size(), 1u);
        carried = ThePlayer().ItemsCount.size();
    }
    // The 60 frames last 1.2 s, long enough for the other five handovers. With 8 products and 6
    // slots, 2 stay with the player.
    EXPECT_EQ(carried, 2u);
    EXPECT_EQ(OnShelf(), 6);
    EXPECT_EQ(ThePlayer().Items.size(), 2u);
    for (int i = 0; i < 6; ++i) {
        auto& slot = Get<game::ItemPlacer>("Rack/Open/Slots/Slot" + std::to_string(i));
        EXPECT_TRUE(slot.IsItFull);
        ASSERT_EQ(slot.Owner().ChildCount(), 1u);
        EXPECT_NEAR(glm::length(slot.Owner().Child(0)->LocalPosition()), 0.0f, 1e-3f) << "standing in its slot";
    }
    // Read from the file while the world is still running, so the count has to be on disk without
    // a quit.
    EXPECT_EQ(Saved("ComicShelfItemCount"), 6);
}

TEST_F(ShelfTest, AnotherKindOrAPassingEmployeeChangesNothing) {
    json worker = {{"name", "Worker"},
                   {"position", {6, 0, 0}},
                   {"components",
                    {{{"type", "Rigidbody"}, {"UseGravity", false}},
                     {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
                     {{"type", "Employee"}, {"Rigidbody", {{"ref", "Worker"}}}}}}};
    Start(ShelfScene({{"CurrentState", "Active"}}, json::array({worker})));
    Give(ThePlayer(), ItemType::ComicBatman, 2);
    auto& employee = Get<game::Employee>("Worker");
    Give(employee, ItemType::ComicSpider, 2);
    employee.CanInterackt = true;  // on its spot at another shelf
    PlayerAt(AtShelf);
    // The worker stands one unit beside the player, at (1, 0, 2.8), with a kind the shelf does
    // accept. What keeps it from stocking is that its Interactable is not this shelf.
    Obj("Worker").SetPosition(AtShelf + glm::vec3(1, 0, 0));
    Run(1.0);
    EXPECT_EQ(OnShelf(), 0);
    EXPECT_EQ(ThePlayer().Items.size(), 2u);
    EXPECT_EQ(employee.Items.size(), 2u);

    // Position, load and CanInterackt stay as they were. Since this one field is enough to start
    // the stocking, the earlier zero did not come from standing out of reach.
    employee.Interactable = Rack();
    Run(employee.TakeItemDuration + 0.5);
    EXPECT_EQ(OnShelf(), 2) << "sent here and on its spot, it stocks";
}

TEST_F(ShelfTest, ACustomerTakesTheNewestAndWaitsUntilItHasAllItWants) {
    json customer = {{"template", "Customer"}, {"position", {-6, 0, 0}}};
    json level = {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}};
    json checkout = {{"template", "CashRegister"}, {"position", {8, 0, -4}}};
    Start(ShelfScene({{"CurrentState", "Active"}}, json::array({customer, level, checkout})));
    auto& shopper = Get<game::Customer>("Customer");
    game::ItemPlacer* spot = Rack().ChooseCustomerPlace();
    ASSERT_NE(spot, nullptr);
    // The customer is set up by hand: its spot, how many products it wants, which shelf it goes to
    // and its place in the shelf's list.
    shopper.ShelfPlacer = *spot;
    shopper.ItemCapacity = 3;
    shopper.Interactable = Rack();
    Rack().AddCustomerList(shopper);

    Give(ThePlayer(), ItemType::ComicSpider, 3);
    ThePlayer().ItemCapacity = 3;
    PlayerAt(AtShelf);
    // With the two frames of PlayerAt the player is in reach for about 0.24 s, time for two
    // handovers but not a third. The shelf must end up one short of the three the customer wants.
    Run(0.2);
    PlayerAt(AwayFromShelf);  // two stocked, one kept
    Run(1.0);
    ASSERT_EQ(OnShelf(), 2);
    game::Item* newest = Rack().Items.back().Get();

    // Target and position are the same point, so the customer has arrived without having to walk.
    shopper.SetTarget(spot->Owner().Position(), nullptr);
    Obj("Customer").SetPosition(spot->Owner().Position());
    Steps(2);
    EXPECT_EQ(shopper.ItemsCount.size(), 1u);
    EXPECT_EQ(shopper.ItemsCount[0].Get(), newest) << "the newest product first";
    Run(2.0);
    EXPECT_EQ(shopper.Items.size(), 2u);
    // With 2 of 3 products the customer may not move on, so it stays in the shelf's list, keeps
    // its spot and is missing at the register.
    EXPECT_TRUE(Get<game::CashRegister>("CashRegister").Customers.empty());
    EXPECT_EQ(Rack().Customers.size(), 1u) << "still waiting for a third";
    EXPECT_TRUE(spot->IsItFull);

    // The player still holds the third product; it passes over the shelf to the customer, which
    // leaves the shelf empty.
    PlayerAt(AtShelf);
    Run(2.0);
    EXPECT_EQ(shopper.Items.size(), 3u);
    EXPECT_TRUE(Rack().Customers.empty()) << "sent on to the register";
    const auto& queue = Get<game::CashRegister>("CashRegister").Customers;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].Get(), &shopper);
    EXPECT_FALSE(spot->IsItFull) << "its spot is free again";
    EXPECT_EQ(OnShelf(), 0);
}

TEST_F(ShelfTest, ShelvesAndMachinesRegisterWithTheLevelBeforeTheirFirstFrame) {
    json level = {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}};
    json press = {{"template", "ComicPress"}, {"position", {6, 0, 4}}};
    // The level is listed after the shelf and before the press, so registering must work from
    // either side of it. Start runs a single frame, and a size of exactly 1 also rules out
    // registering twice.
    Start(ShelfScene({{"CurrentState", "Active"}}, json::array({level, press})));
    const auto& registry = Get<game::LevelManager>("Level");
    ASSERT_EQ(registry.Shelves.size(), 1u);
    EXPECT_EQ(registry.Shelves[0].Get(), &Rack());
    ASSERT_EQ(registry.Machines.size(), 1u);
    EXPECT_EQ(registry.Machines[0].Get(), &Get<game::Machine>("ComicPress"));
}

TEST_F(ShelfTest, StockIsRestoredOnTheFirstSlotsAfterARestart) {
    Start(OpenShelf());
    Give(ThePlayer(), ItemType::ComicSpider, 4);
    PlayerAt(AtShelf);
    Run(1.5);
    ASSERT_EQ(OnShelf(), 4);

    // The scene JSON names no stock, so the four products can only come from the save. They must
    // fill slots 0 to 3 and leave 4 to 7 empty.
    Restart(OpenShelf());
    ASSERT_EQ(OnShelf(), 4);
    for (int i = 0; i < 8; ++i) {
        auto& slot = Get<game::ItemPlacer>("Rack/Open/Slots/Slot" + std::to_string(i));
        EXPECT_EQ(slot.IsItFull, i < 4) << "slot " << i;
        EXPECT_EQ(slot.Owner().ChildCount(), i < 4 ? 1u : 0u) << "slot " << i;
    }
    EXPECT_EQ(Rack().Items[0]->Type, ItemType::ComicSpider);
    EXPECT_EQ(Saved("ComicShelfItemCount"), 4);
}

TEST_F(ShelfTest, PassesRunOnlyWhileSomeoneIsThere) {
    Start(OpenShelf());
    EXPECT_FALSE(Rack().IsInvoking(Shelf::PassCall));
    // The player carries nothing on this visit: the repeating call depends on presence, not on
    // load.
    PlayerAt(AtShelf);
    EXPECT_TRUE(Rack().IsInvoking(Shelf::PassCall));
    PlayerAt(AwayFromShelf);
    EXPECT_FALSE(Rack().IsInvoking(Shelf::PassCall));
    Give(ThePlayer(), ItemType::ComicSpider, 1);
    PlayerAt(AtShelf);
    Run(1.0);
    EXPECT_EQ(OnShelf(), 1) << "the next one to enter starts them again";
}

TEST_F(ShelfTest, TheBuyerStocksOnlyAfterSteppingOutAndInAgain) {
    // CurrentState is not overridden, so the shelf has to be bought first; the 100 granted below
    // covers the cost of 5.
    Start(ShelfScene({{"Cost", 5}}));
    game::UserData::UpdateCurrency(100, false);
    Give(ThePlayer(), ItemType::ComicSpider, 2);
    PlayerAt(AtShelf);
    Run(3.0);
    ASSERT_EQ(Rack().CurrentState, InteractableState::Active);
    // The player stays inside with two fitting products after the purchase, yet nothing may be
    // stocked. Only a new entry into the open shelf starts the passes.
    Run(1.0);
    EXPECT_EQ(OnShelf(), 0);
    PlayerAt(AwayFromShelf);
    PlayerAt(AtShelf);
    Run(1.0);
    EXPECT_EQ(OnShelf(), 2);
}

}  // namespace
