#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "game/autoplay/GoalPlanner.h"

using namespace game;

namespace {

// A change to the small store and the goal it should lead to. The columns after Setup
// change the store the same way in many cases; left out, they keep the small store's own.
struct PlanCase {
    const char* Name;
    std::function<void(StoreView&)> Setup = nullptr;
    int PatchCost = 0;      // the price of the locked shelf, the next patch
    bool MenuShown = true;  // the menu's first upgrade is on show
    int Balance = -1;
    float Income = -1.0f;  // per second
    GoalKind Kind = GoalKind::Wait;
    const char* Station = nullptr;  // expected target; nullptr: none
    int MenuIndex = -1;
};

class GoalPlannerChoice : public ::testing::TestWithParam<PlanCase> {};

TEST_P(GoalPlannerChoice, ChoosesAsASensiblePlayerWould) {
    const PlanCase& c = GetParam();
    StoreView view = SmallStore();
    if (c.Setup) c.Setup(view);
    if (c.PatchCost) Station(view, "LockedShelf").Cost = c.PatchCost;
    if (!c.MenuShown) view.MenuUpgrades[0].Shown = false;
    if (c.Balance >= 0) view.Balance = c.Balance;
    if (c.Income >= 0.0f) view.IncomePerSecond = c.Income;
    const Goal goal = GoalPlanner{}.Choose(view);
    EXPECT_EQ(goal.Kind, GetParam().Kind) << ToString(goal.Kind);
    const std::uint64_t expected = GetParam().Station ? IdOf(view, GetParam().Station) : 0;
    EXPECT_EQ(goal.Station, expected);
    EXPECT_EQ(goal.MenuIndex, GetParam().MenuIndex);
}

void Customers(StoreView& v, const char* shelf, int n) { Station(v, shelf).Waiting = n; }
void Carry(StoreView& v, ItemType item, int n) {
    v.Player.Carrying = item;
    v.Player.Carried = v.Player.Landed = n;
}

// Nothing open sells: the comic machine is locked (10), the locked shelf (5) takes comics,
// a cheap hiring patch (3) is on offer, the figure machine is closed for good.
void NoIncome(StoreView& v) {
    auto& press = Station(v, "ComicMachine");
    press.Open = false;
    press.Offered = true;
    press.Cost = 10;
    Station(v, "FigureMachine").Open = false;
    auto& shelf = Station(v, "LockedShelf");
    shelf.Item = ItemType::ComicSpider;
    shelf.Cost = 5;
    StationView hire;
    hire.Kind = StationKind::Area;
    hire.Id = 5;
    hire.Name = "HirePatch";
    hire.Offered = true;
    hire.Cost = 3;
    v.Stations.push_back(hire);
    Station(v, "ComicShelf").Open = false;
    Station(v, "ComicShelf2").Open = false;
}

// A hiring patch that brings the cashier (200) next to the locked shelf (80); no menu.
void CashierAndMachine(StoreView& v) {
    Station(v, "LockedShelf").Cost = 80;
    StationView hire;
    hire.Kind = StationKind::Area;
    hire.Id = 6;
    hire.Name = "CashierHire";
    hire.Offered = true;
    hire.HiresCashier = true;
    hire.Cost = 200;
    v.Stations.push_back(hire);
    v.UpgradeButtonShown = false;
}

// A hiring patch (500) and the pad (350) on offer, the menu shut, the last purchase
// `since` game seconds ago.
void StaffAndPad(StoreView& v, double since) {
    StationView hire;
    hire.Kind = StationKind::Area;
    hire.Id = 8;
    hire.Name = "StaffHire";
    hire.Offered = true;
    hire.Cost = 500;
    v.Stations.push_back(hire);
    v.UpgradeButtonShown = false;
    v.Time = 1000.0;
    v.LastPurchaseAt = v.Time - since;
}

const PlanCase Cases[] = {
    {.Name = "MainMenuTapsStart",
     .Setup = [](StoreView& v) { v.State = GameState::MainMenu; },
     .Kind = GoalKind::TapStart},
    {.Name = "TutorialMoneyComesFirst",
     .Setup =
         [](StoreView& v) {
             StationView tutorial;
             tutorial.Kind = StationKind::TutorialMoney;
             tutorial.Id = 7;
             tutorial.Name = "Tutorial";
             tutorial.Stock = 12;
             v.Stations.push_back(tutorial);
         },
     .Balance = 1000,
     .Kind = GoalKind::CollectTutorial,
     .Station = "Tutorial"},
    {.Name = "CheapestOfferedPatchWhenAffordable",
     .Setup =
         [](StoreView& v) {
             auto second = Station(v, "LockedShelf");
             second.Id = 55;
             second.Name = "CheaperPatch";
             second.Cost = 150;
             v.Stations.push_back(second);
         },
     .MenuShown = false,
     .Balance = 160,  // the hidden machine is cheaper still, but not on offer
     .Kind = GoalKind::Buy,
     .Station = "CheaperPatch"},
    // The comic machine (10) and the locked shelf (5) together cost 15.
    {.Name = "NothingSellsYetSoNoPatchThatLeavesAMachineAndShelfOutOfReach",
     .Setup = NoIncome,
     .Balance = 14,
     .Kind = GoalKind::Wait,
     .Station = "Register"},
    {.Name = "NothingSellsYetSoTheCheaperOfAPairItCanPayInFull",
     .Setup = NoIncome,
     .Balance = 15,
     .Kind = GoalKind::Buy,
     .Station = "LockedShelf"},
    {.Name = "NoPairInSightSoTheNextMachineOrShelfThatOpensTheStore",
     .Setup =
         [](StoreView& v) {
             NoIncome(v);
             Station(v, "LockedShelf").Offered = false;  // shown once the machine is bought
         },
     .Balance = 12,
     .Kind = GoalKind::Buy,
     .Station = "ComicMachine"},
    {.Name = "TheCashierBeforeACheaperMachine",
     .Setup = CashierAndMachine,
     .Balance = 210,
     .Kind = GoalKind::Buy,
     .Station = "CashierHire"},
    {.Name = "WhileSavingForTheCashierTakesLongTheMachineMeanwhile",
     .Setup = CashierAndMachine,
     .Balance = 90,
     .Income = 0.2f,  // 550 s to go
     .Kind = GoalKind::Buy,
     .Station = "LockedShelf"},
    {.Name = "SavesForTheCashierWhenItIsNear",
     .Setup = CashierAndMachine,
     .Balance = 90,
     .Income = 5.0f,  // 22 s to go
     .Kind = GoalKind::Wait,
     .Station = "Register"},
    {.Name = "PileWhenItMakesThePatchAffordable",
     .Setup = [](StoreView& v) { Station(v, "Pile").Stock = 60; },
     .MenuShown = false,
     .Balance = 150,
     .Kind = GoalKind::CollectPile,
     .Station = "Pile"},
    {.Name = "UpgradePadWhileItIsCheapNextToThePatch",
     .PatchCost = 1000,
     .MenuShown = false,
     .Balance = 400,
     .Kind = GoalKind::Buy,
     .Station = "Pad"},
    // Staff come in 20 s at 5 a second: 30 s after the last purchase, worth saving for
    // (weighed at half their price, below the pad's 350 in hand).
    {.Name = "SavesForStaffThatComeSoonRatherThanAnUpgradeInHand",
     .Setup = [](StoreView& v) { StaffAndPad(v, 10.0); },
     .PatchCost = 2000,
     .Balance = 400,
     .Income = 5.0f,
     .Kind = GoalKind::Wait,
     .Station = "Register"},
    // 90 s since the last purchase: saving 20 s more would make it 110 s.
    {.Name = "LongSinceTheLastPurchaseTheUpgradeInHandInstead",
     .Setup = [](StoreView& v) { StaffAndPad(v, 90.0); },
     .PatchCost = 2000,
     .Balance = 400,
     .Income = 5.0f,
     .Kind = GoalKind::Buy,
     .Station = "Pad"},
    {.Name = "CheapestUpgradeIsTheMenuOne",
     .PatchCost = 1000,
     .Balance = 400,
     .Kind = GoalKind::BuyMenuUpgrade,
     .MenuIndex = 0},
    {.Name = "HiddenMenuEntriesAndAHiddenMenuAreNotBought",
     .Setup = [](StoreView& v) { v.UpgradeButtonShown = false; },
     .PatchCost = 1000,
     .Balance = 300,
     .Kind = GoalKind::Wait,
     .Station = "Register"},
    {.Name = "UpgradesOnceEveryPatchIsOpen",
     .Setup =
         [](StoreView& v) {
             Station(v, "LockedShelf").Open = true;
             Station(v, "HiddenMachine").Open = true;
         },
     .MenuShown = false,
     .Balance = 350,
     .Kind = GoalKind::Buy,
     .Station = "Pad"},
    {.Name = "ServesACustomerReadyToPay",
     .Setup =
         [](StoreView& v) {
             Station(v, "Register").Stock = 1;
             Station(v, "Register").Waiting = 1;
             Carry(v, ItemType::ComicSpider, 2);
         },
     .Kind = GoalKind::Serve,
     .Station = "Register"},
    {.Name = "TheCashierServesInstead",
     .Setup =
         [](StoreView& v) {
             Station(v, "Register").Stock = 1;
             Station(v, "Register").Waiting = 1;
             v.CashierWorking = true;
         },
     .Kind = GoalKind::Wait,
     .Station = "Register"},
    {.Name = "DeliversToTheShelfWhereCustomersWait",
     .Setup =
         [](StoreView& v) {
             Carry(v, ItemType::ComicSpider, 2);
             Station(v, "ComicShelf").Stock = 1;
             Customers(v, "ComicShelf2", 1);
             Station(v, "ComicShelf2").Stock = 3;
         },
     .Kind = GoalKind::Deliver,
     .Station = "ComicShelf2"},
    {.Name = "DeliversToTheEmptierShelf",
     .Setup =
         [](StoreView& v) {
             Carry(v, ItemType::ComicSpider, 2);
             Station(v, "ComicShelf").Stock = 4;
             Station(v, "ComicShelf2").Stock = 2;
         },
     .Kind = GoalKind::Deliver,
     .Station = "ComicShelf2"},
    {.Name = "TrashesAStackNoShelfTakesWhenAnotherShelfWaits",
     .Setup =
         [](StoreView& v) {
             Carry(v, ItemType::FigureSpider, 2);
             Station(v, "ComicShelf").Stock = 2;  // the figure shelf is full
         },
     .Kind = GoalKind::Trash,
     .Station = "Bin"},
    {.Name = "FetchesForTheShelfWithCustomersFirst",
     .Setup =
         [](StoreView& v) {
             Station(v, "ComicShelf").Stock = 0;
             Station(v, "ComicShelf2").Stock = 0;
             Station(v, "FigureShelf").Stock = 2;
             Customers(v, "FigureShelf", 1);
         },
     .Kind = GoalKind::Fetch,
     .Station = "FigureMachine"},
    {.Name = "FetchesForTheEmptiestShelf",
     .Setup =
         [](StoreView& v) {
             Station(v, "ComicShelf").Stock = 5;
             Station(v, "FigureShelf").Stock = 1;
         },
     .Kind = GoalKind::Fetch,
     .Station = "FigureMachine"},
    {.Name = "ServesTheQueueWhenShelvesAreStocked",
     .Setup = [](StoreView& v) { Station(v, "Register").Stock = 2; },
     .Kind = GoalKind::Serve,
     .Station = "Register"},
    {.Name = "CollectsTheMoneyWhenNothingElseWaits",
     .Setup = [](StoreView& v) { Station(v, "Pile").Stock = 5; },
     .Kind = GoalKind::CollectPile,
     .Station = "Pile"},
};

INSTANTIATE_TEST_SUITE_P(Table, GoalPlannerChoice, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GoalPlanner, ShelfRoomCountsOnlyOpenShelvesOfThatKind) {
    StoreView view = SmallStore();
    Station(view, "ComicShelf").Stock = 4;
    Station(view, "ComicShelf2").Stock = 1;
    auto locked = Station(view, "ComicShelf");
    locked.Id = 77;
    locked.Open = false;
    locked.Stock = 0;
    view.Stations.push_back(locked);
    EXPECT_EQ(GoalPlanner::ShelfRoom(view, ItemType::ComicSpider), 2 + 5);
    EXPECT_EQ(GoalPlanner::ShelfRoom(view, ItemType::FigureDoom), 0);
}

}  // namespace
