#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "game/autoplay/GoalPlanner.h"

using namespace game;

namespace {

struct PlanCase {
    const char* Name;
    std::function<void(StoreView&)> Setup;
    GoalKind Kind;
    const char* Station;  // expected target; nullptr: none
    int MenuIndex = -1;
};

class GoalPlannerChoice : public ::testing::TestWithParam<PlanCase> {};

TEST_P(GoalPlannerChoice, ChoosesAsASensiblePlayerWould) {
    StoreView view = SmallStore();
    GetParam().Setup(view);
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

// A hiring patch (500, weighed at half) and the pad (350) on offer, 400 in hand, 5 a second
// coming in; the shelf patch is dear and the menu shut.
void StaffAndPad(StoreView& v) {
    Station(v, "LockedShelf").Cost = 2000;
    StationView hire;
    hire.Kind = StationKind::Area;
    hire.Id = 8;
    hire.Name = "StaffHire";
    hire.Offered = true;
    hire.Cost = 500;
    v.Stations.push_back(hire);
    v.UpgradeButtonShown = false;
    v.Balance = 400;
    v.IncomePerSecond = 5.0f;
    v.Time = 1000.0;
}

const PlanCase Cases[] = {
    {"MainMenuTapsStart", [](StoreView& v) { v.State = GameState::MainMenu; }, GoalKind::TapStart, nullptr},
    {"TutorialMoneyComesFirst",
     [](StoreView& v) {
         StationView tutorial;
         tutorial.Kind = StationKind::TutorialMoney;
         tutorial.Id = 7;
         tutorial.Name = "Tutorial";
         tutorial.Stock = 12;
         v.Stations.push_back(tutorial);
         v.Balance = 1000;
     },
     GoalKind::CollectTutorial, "Tutorial"},
    {"CheapestOfferedPatchWhenAffordable",
     [](StoreView& v) {
         auto second = Station(v, "LockedShelf");
         second.Id = 55;
         second.Name = "CheaperPatch";
         second.Cost = 150;
         v.Stations.push_back(second);
         v.MenuUpgrades[0].Shown = false;
         v.Balance = 160;  // the hidden machine is cheaper still, but not on offer
     },
     GoalKind::Buy, "CheaperPatch"},
    {"NothingSellsYetSoNoPatchThatLeavesAMachineAndShelfOutOfReach",
     [](StoreView& v) {
         NoIncome(v);
         v.Balance = 14;  // the comic machine (10) and the locked shelf (5) together cost 15
     },
     GoalKind::Wait, "Register"},
    {"NothingSellsYetSoTheCheaperOfAPairItCanPayInFull",
     [](StoreView& v) {
         NoIncome(v);
         v.Balance = 15;
     },
     GoalKind::Buy, "LockedShelf"},
    {"NoPairInSightSoTheNextMachineOrShelfThatOpensTheStore",
     [](StoreView& v) {
         NoIncome(v);
         Station(v, "LockedShelf").Offered = false;  // shown once the machine is bought
         v.Balance = 12;
     },
     GoalKind::Buy, "ComicMachine"},
    {"TheCashierBeforeACheaperMachine",
     [](StoreView& v) {
         CashierAndMachine(v);
         v.Balance = 210;
     },
     GoalKind::Buy, "CashierHire"},
    {"WhileSavingForTheCashierTakesLongTheMachineMeanwhile",
     [](StoreView& v) {
         CashierAndMachine(v);
         v.Balance = 90;
         v.IncomePerSecond = 0.2f;  // 550 s to go
     },
     GoalKind::Buy, "LockedShelf"},
    {"SavesForTheCashierWhenItIsNear",
     [](StoreView& v) {
         CashierAndMachine(v);
         v.Balance = 90;
         v.IncomePerSecond = 5.0f;  // 22 s to go
     },
     GoalKind::Wait, "Register"},
    {"PileWhenItMakesThePatchAffordable",
     [](StoreView& v) {
         v.Balance = 150;
         v.MenuUpgrades[0].Shown = false;
         Station(v, "Pile").Stock = 60;
     },
     GoalKind::CollectPile, "Pile"},
    {"UpgradePadWhileItIsCheapNextToThePatch",
     [](StoreView& v) {
         Station(v, "LockedShelf").Cost = 1000;
         v.MenuUpgrades[0].Shown = false;
         v.Balance = 400;
     },
     GoalKind::Buy, "Pad"},
    {"SavesForStaffThatComeSoonRatherThanAnUpgradeInHand",
     [](StoreView& v) {
         StaffAndPad(v);
         v.LastPurchaseAt = v.Time - 10.0;  // 20 s more at 5 a second: 30 s since the last
     },
     GoalKind::Wait, "Register"},
    {"LongSinceTheLastPurchaseTheUpgradeInHandInstead",
     [](StoreView& v) {
         StaffAndPad(v);
         v.LastPurchaseAt = v.Time - 90.0;  // saving 20 s more would make it 110 s
     },
     GoalKind::Buy, "Pad"},
    {"CheapestUpgradeIsTheMenuOne",
     [](StoreView& v) {
         Station(v, "LockedShelf").Cost = 1000;
         v.Balance = 400;
     },
     GoalKind::BuyMenuUpgrade, nullptr, 0},
    {"HiddenMenuEntriesAndAHiddenMenuAreNotBought",
     [](StoreView& v) {
         Station(v, "LockedShelf").Cost = 1000;
         v.UpgradeButtonShown = false;
         v.Balance = 300;
     },
     GoalKind::Wait, "Register"},
    {"UpgradesOnceEveryPatchIsOpen",
     [](StoreView& v) {
         Station(v, "LockedShelf").Open = true;
         Station(v, "HiddenMachine").Open = true;
         v.MenuUpgrades[0].Shown = false;
         v.Balance = 350;
     },
     GoalKind::Buy, "Pad"},
    {"ServesACustomerReadyToPay",
     [](StoreView& v) {
         Station(v, "Register").Stock = 1;
         Station(v, "Register").Waiting = 1;
         Carry(v, ItemType::ComicSpider, 2);
     },
     GoalKind::Serve, "Register"},
    {"TheCashierServesInstead",
     [](StoreView& v) {
         Station(v, "Register").Stock = 1;
         Station(v, "Register").Waiting = 1;
         v.CashierWorking = true;
     },
     GoalKind::Wait, "Register"},
    {"DeliversToTheShelfWhereCustomersWait",
     [](StoreView& v) {
         Carry(v, ItemType::ComicSpider, 2);
         Station(v, "ComicShelf").Stock = 1;
         Customers(v, "ComicShelf2", 1);
         Station(v, "ComicShelf2").Stock = 3;
     },
     GoalKind::Deliver, "ComicShelf2"},
    {"DeliversToTheEmptierShelf",
     [](StoreView& v) {
         Carry(v, ItemType::ComicSpider, 2);
         Station(v, "ComicShelf").Stock = 4;
         Station(v, "ComicShelf2").Stock = 2;
     },
     GoalKind::Deliver, "ComicShelf2"},
    {"TrashesAStackNoShelfTakesWhenAnotherShelfWaits",
     [](StoreView& v) {
         Carry(v, ItemType::FigureSpider, 2);
         Station(v, "ComicShelf").Stock = 2;  // the figure shelf is full
     },
     GoalKind::Trash, "Bin"},
    {"FetchesForTheShelfWithCustomersFirst",
     [](StoreView& v) {
         Station(v, "ComicShelf").Stock = 0;
         Station(v, "ComicShelf2").Stock = 0;
         Station(v, "FigureShelf").Stock = 2;
         Customers(v, "FigureShelf", 1);
     },
     GoalKind::Fetch, "FigureMachine"},
    {"FetchesForTheEmptiestShelf",
     [](StoreView& v) {
         Station(v, "ComicShelf").Stock = 5;
         Station(v, "FigureShelf").Stock = 1;
     },
     GoalKind::Fetch, "FigureMachine"},
    {"ServesTheQueueWhenShelvesAreStocked", [](StoreView& v) { Station(v, "Register").Stock = 2; }, GoalKind::Serve,
     "Register"},
    {"CollectsTheMoneyWhenNothingElseWaits", [](StoreView& v) { Station(v, "Pile").Stock = 5; }, GoalKind::CollectPile,
     "Pile"},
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
