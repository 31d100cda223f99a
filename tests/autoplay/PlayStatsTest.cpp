#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "game/autoplay/PlayStats.h"
#include "game/autoplay/ProgressText.h"

using namespace game;

namespace {

StoreView At(StoreView view, double time) {
    view.Time = time;
    return view;
}

TEST(PlayStats, CountsPurchasesAndTheLongestGapBetweenThem) {
    StoreView view = SmallStore();  // 6 shelves/machines open, 0 of 4 pad levels, 0 of 6 menu levels
    PlayStats stats;
    stats.Observe(At(view, 1.0));
    EXPECT_EQ(stats.Purchases(), 0) << "what the save already holds is no purchase";
    EXPECT_EQ(stats.Bought(), view.BoughtCount());

    Station(view, "LockedShelf").Open = true;
    stats.Observe(At(view, 10.0));
    Station(view, "Pad").Level = 1;
    stats.Observe(At(view, 40.0));
    view.MenuUpgrades[0].Level = 1;
    stats.Observe(At(view, 50.0));
    EXPECT_EQ(stats.Purchases(), 3);
    EXPECT_DOUBLE_EQ(stats.LongestWait(), 30.0);
    EXPECT_DOUBLE_EQ(stats.LongestWaitEnd(), 40.0);

    // A scene with other stations (a reload) is taken as it is.
    StoreView other = SmallStore();
    other.Stations.pop_back();
    stats.Observe(At(other, 60.0));
    EXPECT_EQ(stats.Purchases(), 3);
    EXPECT_EQ(stats.Bought(), other.BoughtCount());
}

TEST(PlayStats, ACustomerIsServedWhenItLeavesTheQueue) {
    StoreView view = SmallStore();
    PlayStats stats;
    for (const std::vector<std::uint64_t>& queue :
         std::vector<std::vector<std::uint64_t>>{{1, 2}, {2}, {2, 3}, {2, 3, 4}, {}}) {
        view.Queue = queue;
        stats.Observe(view);
    }
    EXPECT_EQ(stats.CustomersServed(), 4);
}

TEST(PlayStats, MoneyInAndOutAndTheirWords) {
    PlayStats stats;
    int balance = 30;
    for (int amount : {1, 1, 1, -25, 40, -10, 0}) stats.OnCurrency(amount, balance += amount);
    EXPECT_EQ(stats.Earned(), 43);
    EXPECT_EQ(stats.Spent(), 35);
    EXPECT_EQ(stats.Opening(), 30);
    EXPECT_EQ(stats.Balance(), 38) << "the last change's balance, with no look at the store since";
    const std::string summary = ProgressText::Summary(stats, 3725.0, 12.5);
    EXPECT_NE(summary.find("Everything bought after 1:02:05 of game time"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Money earned 43, spent 35"), std::string::npos) << summary;
    EXPECT_EQ(ProgressText::Clock(59.9), "0:59");
    EXPECT_EQ(ProgressText::Clock(61.0), "1:01");
}

}  // namespace

namespace {

TEST(PlayStats, IncomeCountsBillsStillOnThePile) {
    StoreView view = SmallStore();
    PlayStats stats;
    stats.Observe(At(view, 0.0));
    Station(view, "Pile").Stock = 30;  // paid, not picked up
    stats.Observe(At(view, 30.0));
    EXPECT_NEAR(stats.IncomePerSecond(), 1.0f, 1e-4f);
    Station(view, "Pile").Stock = 0;  // picked up: earned now, no new income
    stats.OnCurrency(30, 30);
    stats.Observe(At(view, 60.0));
    EXPECT_NEAR(stats.IncomePerSecond(), 0.5f, 1e-4f);
    // Only the last two minutes count.
    for (double t = 65.0; t <= 200.0; t += 5.0) stats.Observe(At(view, t));
    EXPECT_NEAR(stats.IncomePerSecond(), 0.0f, 1e-4f);
}

}  // namespace

namespace {

TEST(PlayStats, MoneyIntoAStationNotChosenIsPaidOnTheWay) {
    StoreView view = SmallStore();
    PlayStats stats;
    const std::uint64_t pad = Station(view, "Pad").Id;
    const std::uint64_t shelf = Station(view, "LockedShelf").Id;
    stats.Observe(view);
    struct Step {
        const char* Name;
        int Paid;
        std::uint64_t Chosen;
        long long Stray;
    };
    // Paying into the chosen station is a purchase; into any other, money lost on the way.
    for (const Step& step : {Step{"Pad", 5, pad, 0}, Step{"LockedShelf", 3, pad, 3}, Step{"Pad", 2, shelf, 5},
                             Step{"LockedShelf", 4, shelf, 5}}) {
        Station(view, step.Name).Cost -= step.Paid;
        stats.Observe(view, step.Chosen);
        EXPECT_EQ(stats.StrayPaid(), step.Stray) << step.Name;
    }
    // The pad's next level shows a higher price: nothing paid.
    Station(view, "Pad").Cost += 100;
    stats.Observe(view);
    EXPECT_EQ(stats.StrayPaid(), 5);
    EXPECT_EQ(stats.LastStray(), "Pad");
    // The pad of a machine not bought yet is not on offer, yet a touch still pays into it.
    Station(view, "Pad").Offered = false;
    Station(view, "Pad").Cost -= 4;
    stats.Observe(view, shelf);
    EXPECT_EQ(stats.StrayPaid(), 9);
}

}  // namespace
