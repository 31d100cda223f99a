// A move log lists the watches whose objects moved (themselves, through an ancestor or by a
// new parent), each once, until cleared; an unhooked watch or a destroyed object drops out.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/MoveLog.h"
#include "engine/scene/World.h"

namespace {

// One watched child below a root and one watched object outside that tree, so a test can move
// either without touching the other. Two watches sit on the same child to show that each is listed
// on its own account. The order of members matters: objects are made from World, and on
// destruction the watches go first, then the log, then the world they refer to.
struct WatchedObjects {
    engine::World World;
    engine::Object& Root = World.CreateObject("root");
    engine::Object& Child = World.CreateObject("child", &Root);
    engine::Object& Other = World.CreateObject("other");
    engine::MoveLog Log;
    engine::MoveWatch OnChild, OnOther, AlsoOnChild;

    WatchedObjects() {
        Log.Watch(OnChild, Child);
        Log.Watch(OnOther, Other);
        Log.Watch(AlsoOnChild, Child);
    }
    // Drops the null entries, which the log's list may contain where a watch was unhooked or its
    // object destroyed. Whoever reads the list directly has to check for null as well.
    std::vector<const engine::MoveWatch*> Moved() const {
        std::vector<const engine::MoveWatch*> out;
        for (const engine::MoveWatch* w : Log.Moved())
            if (w) out.push_back(w);
        return out;
    }
};

// One row of the table: what is done to freshly watched objects and which watches must be listed
// afterwards. Child stands for both watches on the child, since they must agree.
struct LoggedMoveCase {
    std::string Name;
    std::function<void(WatchedObjects&)> Act;
    // Which of OnChild, AlsoOnChild, OnOther are listed after it, in that order of checking.
    bool Child, Other;
};

// The test framework finds this by its name and signature and uses it to print the parameter, so a
// failure shows the row's name.
void PrintTo(const LoggedMoveCase& c, std::ostream* os) { *os << c.Name; }

class MoveLogCase : public testing::TestWithParam<LoggedMoveCase> {};

TEST_P(MoveLogCase, ListsExactlyTheWatchesThatMoved) {
    WatchedObjects w;
    GetParam().Act(w);
    const auto moved = w.Moved();
    // Counts by address instead of just looking for the watch, so one that is listed twice gives 2
    // and fails.
    auto listed = [&moved](const engine::MoveWatch& x) {
        return static_cast<int>(std::count(moved.begin(), moved.end(), &x));
    };
    EXPECT_EQ(listed(w.OnChild), GetParam().Child ? 1 : 0);
    EXPECT_EQ(listed(w.AlsoOnChild), GetParam().Child ? 1 : 0);
    EXPECT_EQ(listed(w.OnOther), GetParam().Other ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveLogCase,
    testing::Values(LoggedMoveCase{"Nothing", [](WatchedObjects&) {}, false, false},
                    LoggedMoveCase{"OwnMoveTwice",
                                   [](WatchedObjects& w) {
                                       w.Child.SetLocalPosition({1, 0, 0});
                                       // A second move before any clear must not add a second
                                       // entry: each watch on the child is still expected exactly
                                       // once.
                                       w.Child.SetLocalPosition({2, 0, 0});
                                   },
                                   true, false},
                    LoggedMoveCase{"AncestorTurns",
                                   [](WatchedObjects& w) {
                                       // The child's own local values stay as they are; it counts
                                       // as moved because its ancestor turned. Other is not below
                                       // Root and must stay unlisted.
                                       w.Root.SetLocalEulerAngles({0, 90, 0});
                                   },
                                   true, false},
                    LoggedMoveCase{"NewParent", [](WatchedObjects& w) { w.Other.SetParent(&w.Root); }, false, true},
                    LoggedMoveCase{"ScaleOnly",
                                   [](WatchedObjects& w) {
                                       // A change of scale alone counts as a move, though position
                                       // and rotation stay the same.
                                       w.Other.SetLocalScale({2, 2, 2});
                                   },
                                   false, true},
                    LoggedMoveCase{"UnhookedBeforeMoving",
                                   [](WatchedObjects& w) {
                                       w.Log.Unwatch(w.OnOther);
                                       w.Other.SetPosition({3, 0, 0});
                                   },
                                   false, false},
                    LoggedMoveCase{"UnhookedAfterMoving",
                                   [](WatchedObjects& w) {
                                       w.Other.SetPosition({3, 0, 0});
                                       // Here the watch is already listed when it is unhooked, so
                                       // unhooking has to withdraw the entry as well as stop later
                                       // ones.
                                       w.Log.Unwatch(w.OnOther);
                                   },
                                   false, false},
                    LoggedMoveCase{"ClearedThenMovedAgain",
                                   [](WatchedObjects& w) {
                                       w.Root.SetPosition({1, 1, 1});
                                       w.Other.SetPosition({1, 1, 1});
                                       w.Log.Clear();
                                       // Shows both halves of clearing: the child's earlier move
                                       // is forgotten, while Other is listed anew because clearing
                                       // leaves the watches hooked.
                                       w.Other.SetPosition({2, 2, 2});
                                   },
                                   false, true}),
    [](const testing::TestParamInfo<LoggedMoveCase>& info) { return info.param.Name; });

TEST(MoveLog, ADestroyedObjectLeavesTheLogAndItsWatchUnhooked) {
    WatchedObjects w;
    // Puts the child's watches in the log first, so the destruction has entries to remove.
    w.Child.SetPosition({1, 0, 0});
    // Destroys the parent, not the watched object itself; the child goes with it at the flush.
    w.World.Destroy(w.Root);
    w.World.FlushDestroyed();
    for (const engine::MoveWatch* x : w.Log.Moved()) EXPECT_EQ(x, nullptr);
    EXPECT_EQ(w.OnChild.Watched(), nullptr);
    w.Log.Unwatch(w.OnChild);  // unhooking a watch whose object went is harmless
    // The log must go on working for the remaining watch after others have dropped out of it.
    w.Other.SetPosition({5, 0, 0});
    EXPECT_EQ(w.Moved(), (std::vector<const engine::MoveWatch*>{&w.OnOther}));
}

}  // namespace
