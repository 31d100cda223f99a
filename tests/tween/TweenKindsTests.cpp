/*
 * Checks what different kinds of tween write to an object's transform, by stepping a world frame
 * by frame and comparing the pose partway and at the end. With the default ease set to linear,
 * frame n of a twenty-frame tween lies n/20 of the way, so the expected midpoints can be worked
 * out by hand. Points on the way are compared with a tolerance, while several end values are
 * compared exactly, since a finished tween has to leave its target itself behind. Tests about
 * easing override the linear default, per tween or on the service.
 */
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/MathUtil.h"

namespace engine {
namespace {

// Linear is set on the service before a test body runs, because tweens take their ease from that
// default. Without it the halfway expectations below would have to follow the OutQuad curve.
class TweenKindsTest : public TweenFixture {
protected:
    TweenKindsTest() { Service.SetDefaultEase(Ease::Linear); }
};

// The tolerance is absolute and applies to each component separately, which suits the small
// coordinates used here.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The parent is shifted, turned and doubled in size so that mixing up local and world space would
// show. Ten frames of 0.05 s are half of the move, and half of (0, 1, 0) to (10, 1, -4) is (5, 1,
// -2).
TEST_F(TweenKindsTest, MoveGoesStraightToTheWorldTargetAndStopsOnIt) {
    Object& parent = Scene.CreateObject("Parent");
    parent.SetPosition({3, 0, 0});
    parent.SetLocalScale(glm::vec3(2.0f));
    parent.SetLocalEulerAngles({0, 90, 0});
    Object& box = Scene.CreateObject("Box", &parent);
    box.SetPosition({0, 1, 0});

    Tweens::Move(box, {10, 1, -4}, 1.0f);
    Steps(10);
    ExpectVec(box.Position(), {5, 1, -2});
    Steps(10);
    ExpectVec(box.Position(), {10, 1, -4});
    EXPECT_EQ(Service.ActiveCount(), 0u);
}

// Half a second is ten frames, so after five the knob is midway between -1 and 1. The parent's 100
// shows up in the world position alone: 100 + 1 = 101.
TEST_F(TweenKindsTest, LocalMoveWorksInTheParentsSpace) {
    Object& parent = Scene.CreateObject("Parent");
    parent.SetPosition({100, 0, 0});
    Object& knob = Scene.CreateObject("Knob", &parent);
    knob.SetLocalPosition({-1, 0, 0});

    Tweens::LocalMove(knob, {1, 0, 0}, 0.5f);
    Steps(5);
    ExpectVec(knob.LocalPosition(), {0, 0, 0});
    Steps(5);
    EXPECT_EQ(knob.LocalPosition(), glm::vec3(1, 0, 0));
    ExpectVec(knob.Position(), {101, 0, 0});
}

// Height is 4p(1 - p), where p is the progress within the current hop. For two jumps at frame 2, p
// is 2 * 2/20 = 0.2 and the height 0.64; at frame 10 the first hop has just landed, so it is 0.
struct JumpCase {
    int Jumps;
    int Frame;     // of 20 (a one-second jump)
    float Height;  // above the straight line, in units of the jump power
};

TEST_F(TweenKindsTest, LocalJumpArcsPowerAboveTheLineAndLandsExactly) {
    const JumpCase cases[] = {
        {1, 10, 1.0f}, {1, 5, 0.75f}, {1, 2, 0.36f}, {2, 5, 1.0f},
        {2, 10, 0.0f}, {2, 15, 1.0f}, {2, 2, 0.64f}, {3, 1, 0.51f},
    };
    const glm::vec3 start{0, 1, 0}, end{4, 1, 2};
    const float power = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE("jumps " + std::to_string(c.Jumps) + ", frame " + std::to_string(c.Frame));
        Object& item = Scene.CreateObject("Item");
        item.SetLocalPosition(start);
        Tweens::LocalJump(item, end, power, c.Jumps, 1.0f);
        Steps(c.Frame);
        const float f = c.Frame / 20.0f;
        // For one jump at frame 5, f is 0.25: the line is at (1, 1, 0.5) and the arc adds 2 *
        // 0.75, giving (1, 2.5, 0.5).
        ExpectVec(item.LocalPosition(), start + (end - start) * f + glm::vec3(0, power * c.Height, 0));
        Steps(20 - c.Frame);
        EXPECT_EQ(item.LocalPosition(), end);
    }
}

// OutBack runs past 1 before it settles, and a parabola fed with progress above 1 would dip below
// the ground. Heights are gathered on all ten updates, since the end position alone would not
// reveal such a dip.
TEST_F(TweenKindsTest, JumpWithAnOvershootingEaseStillLandsOnTheSpot) {
    Object& item = Scene.CreateObject("Item");
    std::vector<float> heights;
    Tweens::LocalJump(item, {0, 0, 2}, 1.0f, 1, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        heights.push_back(item.LocalPosition().y);
    });
    Run(0.5f);
    EXPECT_EQ(item.LocalPosition(), glm::vec3(0, 0, 2));
    ASSERT_EQ(heights.size(), 10u);
    for (float h : heights) EXPECT_GE(h, 0.0f);
}

// Halfway lies on the shorter arc. From -90 to 120 is 210 degrees one way and 150 the other, so
// the turn goes down by 75 to -165, which is 195.
struct TurnCase {
    float From, To, Halfway;  // yaw in degrees
};

TEST_F(TweenKindsTest, LocalRotationTakesTheShortestWay) {
    const TurnCase cases[] = {{10, 350, 0}, {0, 270, 315}, {170, -170, 180}, {0, 90, 45}, {-90, 120, 195}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " to " + std::to_string(c.To));
        Object& door = Scene.CreateObject("Door");
        door.SetLocalEulerAngles({0, c.From, 0});
        Tweens::LocalRotate(door, glm::vec3(0, c.To, 0), 1.0f);
        Steps(10);
        // AngleBetween takes the absolute dot product, so a quaternion and its negation, which are
        // the same rotation, count as equal.
        EXPECT_LT(AngleBetween(door.LocalRotation(), EulerToQuat({0, c.Halfway, 0})), 0.01f);
        Steps(10);
        EXPECT_LT(AngleBetween(door.LocalRotation(), EulerToQuat({0, c.To, 0})), 1e-3f);
    }
}

// With the parent turned by 90 degrees, the head's local rotation has to differ from the target
// for its world rotation to match it.
TEST_F(TweenKindsTest, WorldRotationReachesItsTargetUnderATurnedParent) {
    Object& parent = Scene.CreateObject("Parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    Object& head = Scene.CreateObject("Head", &parent);
    const glm::quat target = LookRotation({1, 0, 1});
    Tweens::Rotate(head, target, 0.3f);
    Run(0.3f);
    EXPECT_LT(AngleBetween(head.Rotation(), target), 1e-3f);
}

TEST_F(TweenKindsTest, ScalePopOvershootsWithOutBackAndSettlesOnOne) {
    Object& area = Scene.CreateObject("Area");
    area.SetLocalScale(glm::vec3(0.0f));
    // The peak has to be caught during the updates, because the final scale is back at exactly
    // one.
    float largest = 0.0f;
    Tweens::Scale(area, 1.0f, 0.2f).SetEase("OutBack").OnUpdate([&] {
        largest = std::max(largest, area.LocalScale().x);
    });
    Run(0.2f);
    EXPECT_GT(largest, 1.01f);
    EXPECT_EQ(area.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenKindsTest, NewTweensTakeTheDefaultEase) {
    Object& box = Scene.CreateObject("Box");
    EXPECT_EQ(Tweens::Move(box, {1, 0, 0}, 1.0f).GetEase(), Ease::Linear);
    Service.SetDefaultEase(Ease::InCubic);
    Tween cubic = Tweens::Move(box, {1, 0, 0}, 1.0f);
    EXPECT_EQ(cubic.GetEase(), Ease::InCubic);
    // A newly built service still reports OutQuad, so changing the default on one service does not
    // leak into another.
    EXPECT_EQ(TweenService().DefaultEase(), Ease::OutQuad);
}

// InQuad squares the progress: 0.5 gives 0.25 of 10 = 2.5, and 0.75 gives 0.5625 of 10 = 5.625.
TEST_F(TweenKindsTest, TheEaseShapesTheMove) {
    Object& box = Scene.CreateObject("Box");
    Tweens::Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad);
    Steps(10);
    EXPECT_NEAR(box.Position().x, 2.5f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(box.Position().x, 5.625f, 1e-4f);
}

}  // namespace
}  // namespace engine
