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
         v.Balance = 160;  // the hidden machine is cheaper still, but not on offer
     },
     GoalKind::Buy, "CheaperPatch"},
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
    {"NoUpgradeThatDelaysTheNextPatchTooLong",
     [](StoreView& v) {
         Station(v, "LockedShelf").Cost = 600;
         v.MenuUpgrades[0].Shown = false;
         v.Balance = 400;
     },
     GoalKind::Wait, "Register"},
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
