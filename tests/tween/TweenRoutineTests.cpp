/*
 * Covers coroutines that wait for a tween to end. A component starts a routine that awaits the
 * tween and then records the frame count, so a test can tell whether and when the wait was over.
 * Routines run before tweens within a frame, so a tween that ends while stepping releases its
 * waiter in the next frame. One that ended earlier does not hold the routine up at all.
 */
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// Waits on a tween the way station code does, and notes when it got past the wait.
class Waiter : public Component {
public:
    // The handle is taken by value so that it lives in the coroutine's own frame for as long as
    // the wait lasts.
    Routine WaitFor(Tween tween) {
        co_await tween.Completion();
        ResumedAtFrame = static_cast<int>(GetWorld().Time().FrameCount);
    }
    // Awaits the handle itself, which has to work just like awaiting its completion.
    Routine WaitForHandle(Tween tween) {
        co_await tween;
        ResumedAtFrame = static_cast<int>(GetWorld().Time().FrameCount);
    }
    // -1 stands for not resumed yet, as frame counts are not negative.
    int ResumedAtFrame = -1;
};

class TweenRoutineTest : public TweenFixture {
protected:
    // The waiter sits on an object of its own, so destroying Box ends the tween but not the
    // routine.
    TweenRoutineTest() : Box(Scene.CreateObject("Box")), Owner(Scene.CreateObject("Owner").AddComponent<Waiter>()) {}

    Object& Box;
    Waiter& Owner;
};

TEST_F(TweenRoutineTest, RoutineResumesWhenTheTweenEnds) {
    Tween move = Tweens::Move(Box, {1, 0, 0}, 0.5f);
    Owner.StartRoutine(Owner.WaitFor(move));
    Steps(9);
    EXPECT_EQ(Owner.ResumedAtFrame, -1);
    Steps(1);  // the tween ends in frame 10, after routines ran
    EXPECT_EQ(Owner.ResumedAtFrame, -1);
    Steps(1);
    EXPECT_EQ(Owner.ResumedAtFrame, 11);
}

// The tween would last 100 frames, so it cannot end by itself here. A kill between frames releases
// the routine in the very next step, whether or not it completes.
TEST_F(TweenRoutineTest, RoutineResumesWhenTheTweenIsKilled) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "killed completing" : "killed");
        Owner.ResumedAtFrame = -1;
        Tween move = Tweens::Move(Box, {1, 0, 0}, 5.0f);
        Owner.StartRoutine(Owner.WaitForHandle(move));
        Steps(3);
        move.Kill(complete);
        Steps(1);
        EXPECT_EQ(Owner.ResumedAtFrame, static_cast<int>(Scene.Time().FrameCount));
    }
}

TEST_F(TweenRoutineTest, RoutineResumesWhenTheTargetIsDestroyed) {
    Tween move = Tweens::Move(Box, {1, 0, 0}, 5.0f);
    Owner.StartRoutine(Owner.WaitFor(move));
    Steps(2);
    Scene.Destroy(Box);
    Steps(3);
    EXPECT_GT(Owner.ResumedAtFrame, 0);
}

TEST_F(TweenRoutineTest, WaitingOnAnEndedTweenGoesStraightOn) {
    Tween move = Tweens::Move(Box, {1, 0, 0}, 0.1f);
    Steps(2);
    ASSERT_FALSE(move.IsActive());
    Owner.StartRoutine(Owner.WaitFor(move));
    // No step comes between starting the routine and this check: StartRoutine runs it at once up
    // to the first real wait.
    EXPECT_EQ(Owner.ResumedAtFrame, 2);
    Owner.ResumedAtFrame = -1;
    // An empty handle has a null completion, and awaiting that must go straight on too.
    Owner.StartRoutine(Owner.WaitFor(Tween{}));
    EXPECT_EQ(Owner.ResumedAtFrame, 2);
}

}  // namespace
}  // namespace engine
