/*
 * Pins down when a tween starts, calls back and ends. Most tests start a one-second linear move of
 * Box, step some frames, then end it by running out, by a kill, or by destroying its target or
 * linked owner. They then check the callback counts, the position left behind and the state of the
 * handle. The counts depend on the fixed frame length, as a running tween gives one update per
 * frame. The last two tests build a bare world of their own, since they need a missing service or
 * an untouched default ease.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// Box and the counters belong to the fixture, and the callbacks reach them through `this`. They
// are new for each test, so counts start at zero.
class TweenLifecycleTest : public TweenFixture {
protected:
    TweenLifecycleTest() : Box(Scene.CreateObject("Box")) { Service.SetDefaultEase(Ease::Linear); }

    // A one-second move of Box that counts its callbacks.
    Tween CountedMove() {
        // At linear ease each frame moves Box by 10/20 = 0.5, so four frames leave it at x = 2.
        // The tween keeps running if the returned handle is dropped.
        return Tweens::Move(Box, {10, 0, 0}, 1.0f).OnUpdate([this] { ++Updates; }).OnComplete([this] {
            ++Completions;
        });
    }

    Object& Box;
    int Updates = 0;
    int Completions = 0;
};

// 0.2 s is four frames, hence steps of 2.5. Running a full second adds sixteen frames in which no
// further call may appear, and the shared log proves that completion follows the last update.
TEST_F(TweenLifecycleTest, CompletesOnceAfterItsLastUpdate) {
    std::vector<std::string> calls;
    Tween move = Tweens::Move(Box, {10, 0, 0}, 0.2f)
                     .OnUpdate([&] { calls.push_back("update " + std::to_string(Box.Position().x)); })
                     .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_TRUE(move.IsActive());
    Run(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 2.500000", "update 5.000000", "update 7.500000",
                                               "update 10.000000", "complete"}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(move.Completion()->Done);
}

TEST_F(TweenLifecycleTest, KillWithoutCompletingCallsNothingMoreAndLeavesTheValue) {
    Tween move = CountedMove();
    Steps(4);
    move.Kill();
    const glm::vec3 stopped = Box.Position();
    Run(2.0f);
    EXPECT_EQ(Updates, 4);
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(Box.Position(), stopped);
    EXPECT_NEAR(stopped.x, 2.0f, 1e-4f);
    EXPECT_FALSE(move.IsActive());
    // Done means ended, not completed: it is set even though OnComplete was not called, so whoever
    // waits on the tween is released.
    EXPECT_TRUE(move.Completion()->Done);
}

// Four frames give four updates, and the completing kill adds one more for the jump to the end.
// The second kill finds the tween already over and must change nothing.
TEST_F(TweenLifecycleTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Tween move = CountedMove();
    Steps(4);
    move.Kill(true);
    EXPECT_EQ(Box.Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(Updates, 5);
    EXPECT_EQ(Completions, 1);
    Run(2.0f);
    move.Kill(true);
    EXPECT_EQ(Updates, 5);
    EXPECT_EQ(Completions, 1);
}

// The delay covers ten frames, so after two the move has not begun. A plain kill then leaves Box
// where it was, while a completing kill skips the rest of the delay and goes to the end without a
// frame being stepped.
TEST_F(TweenLifecycleTest, KillingABeforeItStartsNeverMovesItUnlessCompleted) {
    Box.SetPosition({1, 0, 0});
    Tween waiting = CountedMove().SetDelay(0.5f);
    Steps(2);
    waiting.Kill();
    Run(2.0f);
    EXPECT_EQ(Box.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(Updates + Completions, 0);

    Tween completed = CountedMove().SetDelay(0.5f);
    completed.Kill(true);
    EXPECT_EQ(Box.Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenLifecycleTest, KilledFromItsOwnUpdateItNeverCompletes) {
    // The hold-to-buy fill: an update that finds the player gone resets and kills.
    bool playerLeft = false;
    // Declared before it is assigned so the callback can capture it by reference and find the
    // running tween's handle in it.
    Tween fill;
    // This OnUpdate takes the place of the one CountedMove set: four frames count four updates,
    // not eight.
    fill = CountedMove().OnUpdate([&] {
        ++Updates;
        if (!playerLeft) return;
        // A plain kill leaves the value alone, so this reset has to survive: the tween may not
        // write its own position again after the callback returns.
        Box.SetPosition({0, 0, 0});
        fill.Kill();
    });
    Steps(3);
    playerLeft = true;
    Steps(1);
    Run(2.0f);
    EXPECT_EQ(Updates, 4);
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(Box.Position(), glm::vec3(0, 0, 0));
}

// A completing kill from outside gives one more update, but from within an update it must not, or
// the callback would call itself again. The count stays at one and Box still lands on the target.
TEST_F(TweenLifecycleTest, CompletedFromItsOwnUpdateItDoesNotUpdateAgain) {
    Tween move;
    move = CountedMove().OnUpdate([&] {
        ++Updates;
        move.Kill(true);
    });
    Run(2.0f);
    EXPECT_EQ(Updates, 1);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Box.Position(), glm::vec3(10, 0, 0));
}

// The child goes when its parent is destroyed, so its tween has to end as well although Destroy
// was not called on it directly.
TEST_F(TweenLifecycleTest, DestroyedTargetEndsItsTweenSilently) {
    Object& child = Scene.CreateObject("Child", &Box);
    int childUpdates = 0, childCompletions = 0;
    Tween own = CountedMove();
    Tween viaParent =
        Tweens::LocalJump(child, {0, 0, 3}, 1.0f, 1, 1.0f).OnUpdate([&] { ++childUpdates; }).OnComplete([&] {
            ++childCompletions;
        });
    Steps(3);
    Scene.Destroy(Box);
    // Destruction takes effect at the end of the frame, so both tweens still get this fourth
    // update.
    Steps(1);
    Run(2.0f);
    EXPECT_EQ(Updates, 4);
    EXPECT_EQ(childUpdates, 4);
    EXPECT_EQ(Completions + childCompletions, 0);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(viaParent.IsActive());
    EXPECT_TRUE(own.Completion()->Done);
    EXPECT_TRUE(viaParent.Completion()->Done);
    // Killing an ended tween's handle later is harmless.
    own.Kill(true);
    EXPECT_EQ(Completions, 0);
}

// The station is not what moves; LinkTo ties the tween's life to it. Two frames plus the one in
// which the station goes make three updates.
TEST_F(TweenLifecycleTest, LinkedOwnerEndsTheTweenWhenDestroyed) {
    Object& station = Scene.CreateObject("Station");
    Tween move = CountedMove().LinkTo(station);
    Steps(2);
    Scene.Destroy(station);
    Run(2.0f);
    EXPECT_EQ(Updates, 3);
    EXPECT_EQ(Completions, 0);
    EXPECT_FALSE(move.IsActive());
}

// The delay takes ten frames and the move twenty more. Box is shifted to 6 during the wait, so the
// move must run from 6 to 10: x is 6 as the delay ends, 8 after ten more frames and 10 at frame
// 30. A start read at creation would give 5 instead of 8.
TEST_F(TweenLifecycleTest, DelayWaitsAndReadsTheStartWhenItBegins) {
    Tween move = Tweens::Move(Box, {10, 0, 0}, 1.0f).SetDelay(0.5f);
    Steps(5);
    EXPECT_EQ(Box.Position(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(move.IsActive());
    Box.SetPosition({6, 0, 0});
    Steps(5);
    EXPECT_NEAR(Box.Position().x, 6.0f, 1e-4f);
    Steps(10);
    EXPECT_NEAR(Box.Position().x, 8.0f, 1e-4f);
    Steps(10);
    EXPECT_EQ(Box.Position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenLifecycleTest, TweenStartedByACompletionRunsFromTheNextFrame) {
    // Production chains: each step starts when the previous one completes.
    Tweens::Move(Box, {1, 0, 0}, 0.1f).OnComplete([this] {
        // Starts a tween from inside another's completion, while the world is still in its step.
        // The new one must not advance in that same frame: y is 1 after frame 3 and 2 after frame
        // 4.
        Tweens::Move(Box, {1, 2, 0}, 0.1f).OnComplete([this] { ++Completions; });
    });
    Steps(2);
    EXPECT_EQ(Box.Position(), glm::vec3(1, 0, 0));
    Steps(1);
    EXPECT_NEAR(Box.Position().y, 1.0f, 1e-4f);
    Steps(1);
    EXPECT_EQ(Box.Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenLifecycleTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    Object& other = Scene.CreateObject("Other");
    CountedMove();
    Tweens::Scale(Box, 2.0f, 1.0f);
    Tween keep = Tweens::Move(other, {0, 5, 0}, 1.0f);
    Steps(2);
    // Returns how many were stopped: the move and the scale of Box. They end without completing,
    // as the completion count shows.
    EXPECT_EQ(Service.KillTweensOf(Box), 2);
    EXPECT_EQ(Service.ActiveCount(), 1u);
    EXPECT_TRUE(keep.IsActive());
    Run(2.0f);
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(other.Position(), glm::vec3(0, 5, 0));
}

// The order lets late updates read values the tweens wrote in the same frame, and lets tweens have
// the last word over ordinary updates.
TEST_F(TweenLifecycleTest, TweensAdvanceAfterUpdatesAndBeforeLateUpdates) {
    struct Probe : Component {
        std::vector<std::string>* Log = nullptr;
        void OnUpdate() override { Log->push_back("update"); }
        void OnLateUpdate() override { Log->push_back("late"); }
    };
    std::vector<std::string> log;
    // Log has to be set before the first step, since the probe's callbacks use it unchecked.
    Box.AddComponent<Probe>().Log = &log;
    Tweens::Move(Box, {1, 0, 0}, 1.0f).OnUpdate([&] { log.push_back("tween"); });
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "tween", "late"}));
}

// A handle with no tween behind it still has to accept chained setters, and its null completion
// means there is nothing to wait for.
TEST_F(TweenLifecycleTest, AnEmptyHandleDoesNothing) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    none.SetEase(Ease::OutBack).SetDelay(1.0f).OnComplete([this] { ++Completions; });
    EXPECT_EQ(none.Completion(), nullptr);
    EXPECT_EQ(Completions, 0);
}

// Uses a bare world, as the fixture would add the service. The message must name the missing
// service so that the cause is plain from the error alone.
TEST(TweenServiceTest, AWorldWithoutTheServiceSaysSo) {
    World world;
    Object& box = world.CreateObject("Box");
    try {
        Tweens::Move(box, {1, 0, 0}, 1.0f);
        FAIL() << "a tween started without a service";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("TweenService"), std::string::npos) << e.what();
    }
}

TEST(TweenServiceTest, UnknownEaseNameOnATweenIsRefused) {
    World world;
    world.AddService<TweenService>();
    Object& box = world.CreateObject("Box");
    Tween move = Tweens::Move(box, {1, 0, 0}, 1.0f);
    EXPECT_THROW(move.SetEase("Sideways"), std::invalid_argument);
    // The refused name must leave the earlier ease in place, here the OutQuad a new service starts
    // with.
    EXPECT_EQ(move.GetEase(), Ease::OutQuad);
}

}  // namespace
}  // namespace engine
