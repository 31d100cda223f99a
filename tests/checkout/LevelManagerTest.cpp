/*
 * Exercises the level's flow from spawning a customer to the money on the pile, and then the
 * register when a cashier serves it. Small specs are turned into scene JSON for shelves and
 * machines, StartLevel() loads them with a manager and a register, and the tests mostly call
 * SpawnCustomer() by hand so that they decide when a customer comes. Spawning needs the InGame
 * state, so InGame() has to come before the first spawn that should succeed. The second half adds
 * a cashier that starts inactive and is switched on inside each test.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/CashRegister.h"
#include "game/stations/InteractableState.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/MoneyInteractable.h"
#include "game/stations/Shelf.h"
#include "game/ui/UICustomerCanvas.h"
#include "game/ui/UIInGameGroup.h"

using game::InteractableState;
using game::ItemType;
using game::LevelManager;
using nlohmann::json;

namespace {

// Tests fill this by position, as in {"Full", true, ItemType::ComicSpider, 1, 4, 2, 1}, so
// reordering or inserting fields silently changes what those lists mean. Fields left out keep the
// defaults here.
struct ShelfSpec {
    std::string Name;
    bool Open = true;
    ItemType Product = ItemType::ComicSpider;
    int AreaType = 1;
    int Slots = 4;
    int CustomerSpots = 2;
    int CustomerCapacity = 1;
    glm::vec3 At{-6, 0, 6};
};

// Also filled by position. A machine that is not open stands for one the player has not bought.
struct MachineSpec {
    std::string Name;
    bool Open = true;
    ItemType Product = ItemType::ComicSpider;
    int AreaType = 1;
};

class LevelManagerTest : public CheckoutTest {
protected:
    // The default delay of 100 s is longer than the longest test runs (at most 20 s plus 30 s of
    // waiting in one), so the timer adds no customers of its own. The timer test passes a shorter
    // one.
    static json Manager(float delay = 100.0f) {
        return {{"name", "Level"},
                {"components",
                 {{{"type", "LevelManager"},
                   {"CustomerCapacityArea1", 2},
                   {"CustomerCapacityArea2", 4},
                   {"CustomerCapacityArea3", 6},
                   {"CustomerDelayTime", delay}}}}};
    }
    // A shelf: slots along x, customer spots in front of it (towards -z), a trigger volume
    // over both.
    static json ShelfObject(const ShelfSpec& s) {
        json shelf = {{"name", s.Name}, {"position", {s.At.x, s.At.y, s.At.z}}, {"children", json::array()}};
        json slots = json::array(), spots = json::array();
        // Slots sit 0.5 apart at height 1, so the default four lie at x 0, 0.5, 1 and 1.5 from the
        // shelf.
        for (int i = 0; i < s.Slots; ++i) {
            const std::string name = "Slot" + std::to_string(i);
            shelf["children"].push_back(
                {{"name", name}, {"position", {0.5 * i, 1, 0}}, {"components", {{{"type", "ItemPlacer"}}}}});
            slots.push_back({{"ref", s.Name + "/" + name}});
        }
        // The number of places to stand is separate from CustomerCapacity, so a test can make
        // either one the limit.
        for (int i = 0; i < s.CustomerSpots; ++i) {
            const std::string name = "Spot" + std::to_string(i);
            shelf["children"].push_back(
                {{"name", name}, {"position", {1.2 * i, 0, -1.2}}, {"components", {{{"type", "ItemPlacer"}}}}});
            spots.push_back({{"ref", s.Name + "/" + name}});
        }
        // The volume spans x -1 to 3, y 0 to 2 and z -2.5 to 0.5 around the shelf, which takes in
        // the four default slots and the two default spots at z -1.2.
        shelf["components"] = {
            {{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {4, 2, 3}}, {"Center", {1, 1, -1}}},
            {{"type", "Shelf"},
             {"ID", s.Name},
             {"CurrentState", s.Open ? 1 : 0},
             {"CurrentItem", static_cast<int>(s.Product)},
             {"AreaType", s.AreaType},
             {"CustomerCapacity", s.CustomerCapacity},
             {"ItemPlacerList", slots},
             {"CustomerTargets", spots},
             {"PassiveCollider", {{"ref", s.Name}}},
             {"ActiveCollider", {{"ref", s.Name}}}}};
        return shelf;
    }
    static json MachineObject(const MachineSpec& m) {
        return {{"name", m.Name},
                {"position", {9, 0, 9}},
                {"components",
                 {{{"type", "Machine"},
                   {"ID", m.Name},
                   {"CurrentState", m.Open ? 1 : 0},
                   {"Type", static_cast<int>(m.Product)},
                   {"AreaType", m.AreaType}}}}};
    }
    void StartLevel(const std::vector<ShelfSpec>& shelves, const std::vector<MachineSpec>& machines = {},
                    float delay = 100.0f) {
        // Twelve panels are more than the ten spawns the busiest test attempts, so the panel pool
        // is never what limits the number of customers.
        json scene = Scene(12);
        scene.push_back(Manager(delay));
        scene.push_back(Register());
        for (const auto& s : shelves) scene.push_back(ShelfObject(s));
        for (const auto& m : machines) scene.push_back(MachineObject(m));
        Start(scene);
    }
    LevelManager& Level() { return Get<LevelManager>("Level"); }
    game::Shelf& ShelfNamed(const std::string& name) { return Get<game::Shelf>(name); }
    void InGame() { game::GameManager::Instance()->SetState(game::GameState::InGame); }
    // Lays `n` comics on the shelf's slots at once, as restoring does.
    void Stock(game::Shelf& shelf, int n) {
        // Asks the pool for whatever product the shelf holds, so a figure shelf is given figures.
        // Calls add up: 2 and then 1 leave three on the shelf.
        for (int i = 0; i < n; ++i) shelf.AddItemFromItems(*Pool().GetItemFromPool(shelf.CurrentItem), true);
    }
    int InStore() { return Pool().GetActiveCustomersCount(); }
};

TEST_F(LevelManagerTest, ItRegistersAndPutsTheGameIntoTheMainMenu) {
    StartLevel({{"A"}, {"B"}}, {{"M"}});
    LevelManager& level = Level();
    EXPECT_EQ(game::GameManager::Instance()->LevelManager.Get(), &level);
    EXPECT_EQ(game::GameManager::Instance()->CurrentGameState, game::GameState::MainMenu);
    EXPECT_EQ(level.Shelves.size(), 2u);
    EXPECT_EQ(level.Machines.size(), 1u);
    EXPECT_EQ(level.CashRegister.Get(), &TheRegister());
    // The game is still in the main menu here, so this call must do nothing.
    level.SpawnCustomer();
    EXPECT_EQ(InStore(), 0) << "no customer before the game starts";
}

// One row of the cap table: how many stations are open, and the customer limit that should follow.
struct CapCase {
    int OpenShelves;
    int OpenMachines;
    int Cap;
};

class SpawnCap : public LevelManagerTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SpawnCap, FollowsTheLargerCountOfOpenShelvesAndMachines) {
    std::vector<ShelfSpec> shelves;
    // All eight shelves exist in each case and only the first OpenShelves are open, so closed ones
    // must be left out of the count. They stand from x -9 to 8.5, which stays on the 20-wide
    // floor.
    for (int i = 0; i < 8; ++i)
        shelves.push_back({std::string("S") + std::to_string(i),
                           i < GetParam().OpenShelves,
                           ItemType::ComicSpider,
                           1,
                           4,
                           1,
                           1,
                           {-9.0f + 2.5f * i, 0, 6}});
    std::vector<MachineSpec> machines;
    for (int i = 0; i < 6; ++i) machines.push_back({std::string("M") + std::to_string(i), i < GetParam().OpenMachines});
    StartLevel(shelves, machines);
    InGame();
    // Ten attempts are more than the highest cap of 6, so the cap or the shelves must be what
    // stops the spawning.
    for (int i = 0; i < 10; ++i) Level().SpawnCustomer();
    EXPECT_EQ(Level().MaxCustomerCapacity, GetParam().Cap);
    // Each shelf takes one customer, so the shelves can run out before the cap does: with 3
    // shelves and 5 machines the cap is 4 but only 3 customers come in.
    EXPECT_EQ(InStore(), std::min(GetParam().Cap, GetParam().OpenShelves)) << "one customer per shelf at most";
}

// The larger count picks the tier: max(3, 5) = 5 gives 4, max(7, 0) = 7 gives 6, and both 0 and
// max(3, 2) = 3 stay in the first tier with 2. The first two rows make machines and then shelves
// the deciding side.
INSTANTIATE_TEST_SUITE_P(OpenStations, SpawnCap,
                         ::testing::Values(CapCase{3, 5, 4}, CapCase{7, 0, 6}, CapCase{0, 0, 2}, CapCase{3, 2, 2}));

TEST_F(LevelManagerTest, AShelfWithNoRoomForAnotherCustomerIsNeverChosen) {
    // Two spots but a capacity of one, so the customer list is what fills up while a spot is still
    // free.
    StartLevel({{"Full", true, ItemType::ComicSpider, 1, 4, 2, 1}});
    InGame();
    Level().SpawnCustomer();
    ASSERT_EQ(InStore(), 1);
    EXPECT_EQ(ShelfNamed("Full").Customers.size(), 1u);
    // One open shelf allows two customers in the store, so the cap would let another in; only the
    // full shelf can turn these away.
    for (int i = 0; i < 5; ++i) Level().SpawnCustomer();
    EXPECT_EQ(InStore(), 1) << "its only place is taken";
    EXPECT_EQ(Level().GetRandomShelvesFromList(), nullptr);
}

TEST_F(LevelManagerTest, ACustomerWhoseShelfHasNoFreeSpotGoesStraightBackToThePool) {
    // Room for two customers in the list, one spot to stand on.
    StartLevel({{"Short", true, ItemType::ComicSpider, 1, 4, 1, 2}});
    InGame();
    Level().SpawnCustomer();
    Level().SpawnCustomer();
    EXPECT_EQ(InStore(), 1) << "the second one does not stand nowhere, counting toward the cap";
    EXPECT_EQ(ShelfNamed("Short").Customers.size(), 1u);
    // Panels are shown a frame after the spawn, so the frames must pass before counting. A panel
    // left on by the returned customer would make the count 2.
    Frames(2);
    int panels = 0;
    for (const auto& canvas : Get<game::UIInGameGroup>("UI/InGame").CustomerCanvasPool)
        panels += canvas->Owner().ActiveSelf();
    EXPECT_EQ(panels, 1);
}

TEST_F(LevelManagerTest, ASpawnedCustomerWalksToAShelfSpotAndShowsItsWishOnTheNextFrame) {
    StartLevel({{"Comics", true, ItemType::ComicSpider, 1, 4, 2, 1}});
    InGame();
    Level().SpawnCustomer();
    ASSERT_EQ(InStore(), 1);
    // The customer is on the shelf's list as soon as SpawnCustomer() returns, so no frame is
    // needed before reading it.
    game::Customer* customer = ShelfNamed("Comics").Customers.front().Get();
    // The wanted amount may be any number from 1 to BaseCapacity, so the test checks the range and
    // not one value.
    EXPECT_GE(customer->ItemCapacity, 1);
    EXPECT_LE(customer->ItemCapacity, customer->BaseCapacity);
    EXPECT_EQ(customer->Interactable.Get(), &ShelfNamed("Comics"));
    EXPECT_EQ(customer->ShelfPlacer.Get(), &Get<game::ItemPlacer>("Comics/Spot0"));
    // The spot is marked as taken at the spawn, before the customer arrives, so that the next one
    // cannot be sent to it.
    EXPECT_TRUE(customer->ShelfPlacer->IsItFull);
    EXPECT_EQ(customer->Target, Obj("Comics/Spot0").Position());
    Frames(2);
    // The character holds its canvas through a more general type; the cast gives null if it is not
    // a customer panel, and the assertion stops the test before it is used.
    auto* canvas = dynamic_cast<game::UICustomerCanvas*>(customer->CharacterCanvas.Get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->Owner().ActiveSelf());
    EXPECT_EQ(canvas->ImgItem->Picture, Pool().GetItemFromType(1)->ItemSprite);
    EXPECT_EQ(canvas->TxtItemAmount->Text, std::to_string(customer->ItemCapacity));
}

TEST_F(LevelManagerTest, WithABaseCapacityOfOneEveryCustomerWantsExactlyOne) {
    std::vector<ShelfSpec> shelves;
    for (int i = 0; i < 6; ++i)
        shelves.push_back(
            {std::string("S") + std::to_string(i), true, ItemType::ComicSpider, 1, 4, 1, 1, {-9.0f + 3.0f * i, 0, 6}});
    StartLevel(shelves);
    for (const auto& ref : Pool().CustomerPool) ref->BaseCapacity = 1;
    // The template is changed along with the customers already pooled, so that any made from it
    // later also want just one.
    Get<game::Customer>("Customer").BaseCapacity = 1;
    InGame();
    // Six open shelves fall in the second tier, whose limit of 4 would keep two of the six
    // customers out.
    Level().CustomerCapacityArea2 = 10;
    for (int i = 0; i < 6; ++i) Level().SpawnCustomer();
    ASSERT_EQ(InStore(), 6);
    for (const auto& ref : Pool().CustomerPool) {
        // Customers resting in the pool have no current wish, so only the active ones are checked.
        if (!ref->Owner().ActiveSelf()) continue;
        EXPECT_EQ(ref->ItemCapacity, 1);
    }
}

TEST_F(LevelManagerTest, OneTimerServesEveryShelfAtItsInterval) {
    std::vector<ShelfSpec> shelves;
    for (int i = 0; i < 3; ++i)
        shelves.push_back(
            {std::string("S") + std::to_string(i), true, ItemType::ComicSpider, 1, 4, 2, 2, {-9.0f + 4.0f * i, 0, 6}});
    StartLevel(shelves, {}, 1.0f);
    InGame();
    EXPECT_TRUE(Level().IsInvoking("SpawnCustomer"));
    // Three shelves fall in the first tier, where a limit of 2 would hide the third customer. The
    // shelves have six places in all, so a timer for each shelf would show up as more than three.
    Level().CustomerCapacityArea1 = 20;
    // The timer fires at 1, 2 and 3 s; the extra 0.1 s keeps the third one clear of the edge.
    Wait(3.1);
    EXPECT_EQ(InStore(), 3) << "one customer a second, not one per shelf";
}

TEST_F(LevelManagerTest, TheLeastStockedProductOfAnAreaPicksItsMachine) {
    // Two shelves share area 1 and the third is in area 2, so answers for one area must not draw
    // on the other. FigurePainter is closed, which sets up the fallback checked below.
    StartLevel({{"Comics", true, ItemType::ComicSpider, 1, 4},
                {"Figures", true, ItemType::FigureSpider, 1, 4, 2, 1, {0, 0, 6}},
                {"Other", true, ItemType::ComicBatman, 2, 4, 2, 1, {5, 0, 6}}},
               {{"ComicPress", true, ItemType::ComicSpider, 1},
                {"FigurePainter", false, ItemType::FigureSpider, 1},
                {"OtherPress", true, ItemType::ComicBatman, 2}});
    LevelManager& level = Level();
    Stock(ShelfNamed("Comics"), 2);
    Stock(ShelfNamed("Figures"), 2);
    EXPECT_EQ(level.GetShelfWithLeastItems(game::AreaType::Spiderman), ItemType::ComicSpider) << "a tie: the first";
    EXPECT_EQ(level.GetRandomMachineFromList(game::AreaType::Spiderman), &Get<game::Machine>("ComicPress"));

    // Comics now hold 3 and figures 2, so figures are the scarcer product.
    Stock(ShelfNamed("Comics"), 1);
    EXPECT_EQ(level.GetShelfWithLeastItems(game::AreaType::Spiderman), ItemType::FigureSpider);
    EXPECT_EQ(level.GetRandomMachineFromList(game::AreaType::Spiderman), &Get<game::Machine>("ComicPress"))
        << "its maker is not bought: another open machine of the area";

    // Both shelves of the area reach 4 of 4, which leaves no product to make and therefore no
    // machine to pick.
    Stock(ShelfNamed("Comics"), 1);
    Stock(ShelfNamed("Figures"), 2);
    EXPECT_EQ(level.GetShelfWithLeastItems(game::AreaType::Spiderman), ItemType::None) << "full shelves do not count";
    EXPECT_EQ(level.GetRandomMachineFromList(game::AreaType::Spiderman), nullptr);
    EXPECT_EQ(level.GetActiveShelvesFromList(ItemType::FigureSpider), &ShelfNamed("Figures")) << "full or not";
    // The Batman shelf exists and is open but belongs to the other area, so both product and area
    // have to match.
    EXPECT_EQ(level.GetRandomShelvesFromList(ItemType::ComicBatman, game::AreaType::Spiderman), nullptr);
    EXPECT_EQ(level.GetRandomShelvesFromList(ItemType::ComicBatman, game::AreaType::Batman), &ShelfNamed("Other"));
}

TEST_F(LevelManagerTest, ACustomerTakesItsProductsAtTheShelfQueuesAndPays) {
    StartLevel({{"Comics", true, ItemType::ComicSpider, 1, 4, 2, 1, {-6, 0, -2}}});
    InGame();
    game::Shelf& shelf = ShelfNamed("Comics");
    // Four comics cover the largest wish of two, so the customer never has to wait for stock.
    Stock(shelf, 4);
    for (const auto& ref : Pool().CustomerPool) ref->BaseCapacity = 2;
    Get<game::Customer>("Customer").BaseCapacity = 2;
    Level().SpawnCustomer();
    game::Customer* customer = shelf.Customers.front().Get();
    // Either 1 or 2, so the checks below are worked out from it and not from a fixed number.
    const int wanted = customer->ItemCapacity;
    const int price = Pool().GetItemFromType(1)->Cost;
    ASSERT_TRUE(RunUntil([&] { return !TheRegister().Customers.empty(); }, 20.0)) << "sent on to the register";
    EXPECT_EQ(static_cast<int>(customer->Items.size()), wanted);
    EXPECT_EQ(static_cast<int>(shelf.Items.size()), 4 - wanted);
    // No cashier is in this scene, so the player has to step onto the register before the queue is
    // served.
    TheRegister().Interaction(ThePlayer());
    ASSERT_TRUE(RunUntil([&] { return !customer->Owner().ActiveSelf(); }, 30.0)) << "paid, left, back in the pool";
    // The pile gets one bill for each unit of price, so two comics at price p leave 2 * p bills.
    EXPECT_EQ(static_cast<int>(TheRegister().MoneyInteractable->Moneys.size()), wanted * price);
}

}  // namespace

namespace {

// Leaves out shelves and machines, so customers come only from Shopper(). StartWithCashier() must
// run before HireCashier(), which switches on an object that the scene has already loaded.
class CashierTest : public LevelManagerTest {
protected:
    game::Casier& HireCashier() {
        Obj("Cashier").SetActive(true);
        return Get<game::Casier>("Cashier");
    }
    void StartWithCashier() {
        json scene = Scene();
        scene.push_back(Manager());
        scene.push_back(Register());
        scene.push_back({{"template", "Casier"}, {"name", "Cashier"}, {"active", false}, {"position", {-4, 0, 6}}});
        Start(scene);
    }
};

TEST_F(CashierTest, OnceSwitchedOnItWalksToItsPostAndServesForGood) {
    StartWithCashier();
    game::CashRegister& reg = TheRegister();
    game::Casier& cashier = HireCashier();
    const glm::vec3 from = cashier.Owner().Position();
    // Shorter than the half second it waits, so it must still be where it started.
    Wait(0.4);
    EXPECT_LT(glm::distance(cashier.Owner().Position(), from), 0.01f) << "it waits half a second";
    ASSERT_TRUE(RunUntil([&] { return reg.Characters.size() == 1u; }, 15.0)) << "steps onto the register";
    // The register notices the cashier on contact, which can happen before it reaches its post, so
    // the position is compared only after it has come to rest.
    ASSERT_TRUE(RunUntil([&] { return cashier.MainStateType() == game::CharacterMainStateType::Idle; }, 5.0));
    EXPECT_LT(glm::distance(cashier.Owner().Position(), reg.CasierPlacer->Position()), 0.15f) << "at its post";
    EXPECT_TRUE(reg.IsInvoking("Interaction"));

    game::Customer& customer = Shopper({-3, 0, -2}, {2, 2});
    reg.AddCustomers(customer);
    ASSERT_TRUE(RunUntil([&] { return reg.Customers.empty(); }, 15.0)) << "served without the player";
    // Two comics at 2 each come to four bills.
    EXPECT_EQ(reg.MoneyInteractable->Moneys.size(), 4u);
}

TEST_F(CashierTest, ThePlayerSteppingOnBesideTheCashierIsDroppedAndSteppingOffCancelsNothing) {
    StartWithCashier();
    game::CashRegister& reg = TheRegister();
    HireCashier();
    ASSERT_TRUE(RunUntil([&] { return reg.Characters.size() == 1u; }, 15.0));
    int raised = 0;
    reg.OnPlayerIn.Add([&raised] { ++raised; });
    // Calls the register directly, as if the player had stepped on, while the cashier's repeating
    // passes are already running.
    reg.Interaction(ThePlayer());
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(reg.Characters.size(), 1u) << "the pass it started keeps the cashier only";
    // The list holds characters, so the player is converted to the same pointer type before the
    // two are compared.
    EXPECT_NE(reg.Characters.front().Get(), static_cast<game::Character*>(&ThePlayer()));
    // Gives the carpet time to grow to 1.2; the same wait after stepping off lets it shrink back
    // to 1.
    Wait(0.4);
    EXPECT_NEAR(reg.Carpet->LocalScale().x, 1.2f, 1e-4f);
    reg.EndInteraction(ThePlayer());
    Wait(0.4);
    EXPECT_NEAR(reg.Carpet->LocalScale().x, 1.0f, 1e-4f);
    // Stepping off must not stop the repeating call that the cashier depends on.
    EXPECT_TRUE(reg.IsInvoking("Interaction")) << "the cashier's passes go on";
    game::Customer& customer = Shopper({-3, 0, -2}, {3});
    reg.AddCustomers(customer);
    ASSERT_TRUE(RunUntil([&] { return reg.Customers.empty(); }, 15.0));
    // One comic at 3 makes three bills. A second chain of passes left behind by the player could
    // pay for the same comic again and raise the count.
    EXPECT_EQ(reg.MoneyInteractable->Moneys.size(), 3u) << "paid once, not once per chain of passes";
}

}  // namespace
