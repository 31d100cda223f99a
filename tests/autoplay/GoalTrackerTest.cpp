#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "game/autoplay/GoalTracker.h"

using namespace game;

namespace {

Goal At(GoalKind kind, const StoreView& view, const char* station, ItemType item = ItemType::None) {
    Goal goal;
    goal.Kind = kind;
    goal.Station = IdOf(view, station);
    goal.Item = item;
    return goal;
}

// Runs the tracker frame by frame from `from` to `to`, the player standing at the
// station from the start; returns the time it called the goal over, or -1.
double OverAt(GoalTracker& tracker, StoreView& view, double from, double to) {
    for (double t = from; t <= to; t += 0.1) {
        view.Time = t;
        if (tracker.Update(view)) return t;
    }
    return -1.0;
}

TEST(GoalTracker, FetchEndsWhenTheStackIsFullOrTheMachineRunsDry) {
    StoreView view = SmallStore();
    Station(view, "ComicShelf").Stock = 0;
    GoalTracker tracker;
    tracker.Start(At(GoalKind::Fetch, view, "ComicMachine", ItemType::ComicSpider), view);
    tracker.MarkArrived(0.0);
    Station(view, "ComicMachine").Stock = 4;
    EXPECT_LT(OverAt(tracker, view, 0.0, 1.0), 0.0) << "waits for products";
    view.Player.Carrying = ItemType::ComicSpider;
    view.Player.Carried = 3;  // the capacity
    EXPECT_NEAR(OverAt(tracker, view, 1.0, 2.0), 1.0, 1e-9);

    // Two carried, the machine empty: goes once nothing came for a while (2.5 s here).
    tracker.Start(At(GoalKind::Fetch, view, "ComicMachine", ItemType::ComicSpider), view);
    tracker.MarkArrived(2.0);
    view.Player.Carried = 2;
    Station(view, "ComicMachine").Stock = 0;
    const double over = OverAt(tracker, view, 2.0, 10.0);
    EXPECT_NEAR(over, 4.5, 0.11);
}

TEST(GoalTracker, BuyEndsWhenOpenedOrWhenThePaymentStalls) {
    StoreView view = SmallStore();
    view.Balance = 500;
    GoalTracker tracker;
    tracker.Start(At(GoalKind::Buy, view, "LockedShelf"), view);
    tracker.MarkArrived(0.0);
    for (int cost : {200, 150, 60, 0}) {
        Station(view, "LockedShelf").Cost = cost;
        view.Time += 0.5;
        EXPECT_FALSE(tracker.Update(view)) << cost;
    }
    Station(view, "LockedShelf").Open = true;
    EXPECT_TRUE(tracker.Update(view));

    // Nothing moves at the patch (the hold never finished): over after 3 s.
    Station(view, "LockedShelf").Open = false;
    Station(view, "LockedShelf").Cost = 200;
    tracker.Start(At(GoalKind::Buy, view, "LockedShelf"), view);
    tracker.MarkArrived(view.Time);
    const double start = view.Time;
    EXPECT_NEAR(OverAt(tracker, view, start, start + 10.0) - start, 3.0, 0.11);
}

TEST(GoalTracker, AGoalNeverReachedIsGivenUp) {
    StoreView view = SmallStore();
    view.Player.Carrying = ItemType::ComicSpider;
    view.Player.Carried = view.Player.Landed = 2;
    Station(view, "ComicShelf").Stock = 0;
    GoalTracker tracker;
    tracker.Start(At(GoalKind::Deliver, view, "ComicShelf", ItemType::ComicSpider), view);
    EXPECT_NEAR(OverAt(tracker, view, 0.0, 60.0), GoalTracker::WalkTimeout, 0.11);
}

}  // namespace
