/*
 * Tests tweens that animate plain values through a getter and a setter instead of a transform. The
 * component passed first owns the tween: when it is destroyed the tween ends. The value goes from
 * what the getter gives to the target, with integers rounded on the way. Tests compare the values
 * written, update by update or at the halfway point and the end. Unless a test sets linear, the
 * service's OutQuad default applies.
 */
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// Holds one value of each type tweened here. They are ordinary fields, so the tweens can reach
// them through the lambdas alone.
class Price : public Component {
public:
    int Cost = 25;
    float Fill = 0.0f;
    glm::vec3 Offset{0.0f};
};

class ValueTweenTest : public TweenFixture {
protected:
    ValueTweenTest() : Tag(Scene.CreateObject("Tag").AddComponent<Price>()) {}
    Price& Tag;
};

// The value after update k is 24 - 0.6k, rounded: 23.4 gives 23 and 22.8 gives 23 again. The
// setter must be called for such repeats too, hence 40 writes for 40 updates.
TEST_F(ValueTweenTest, IntegerCountDownWritesTheRoundedValueOnEveryUpdate) {
    // 24 over 40 updates never lands on a half, where frame-time rounding would decide.
    Tag.Cost = 24;
    Service.SetDefaultEase(Ease::Linear);
    std::vector<int> written;
    int updates = 0;
    Tweens::Int(
        Tag, [this] { return Tag.Cost; },
        [&](int v) {
            Tag.Cost = v;
            written.push_back(v);
        },
        0, 2.0f)
        .OnUpdate([&] { ++updates; });
    Run(2.0f);
    ASSERT_EQ(written.size(), 40u);
    EXPECT_EQ(updates, 40);
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE("update " + std::to_string(k));
        EXPECT_EQ(written[k - 1], std::lround(24.0 - 24.0 * k / 40.0));
    }
    EXPECT_EQ(Tag.Cost, 0);
}

// At update 5, OutQuad gives 0.75, so the value is 3 + 7 * 0.75 = 8.25, seen as 8. The curve comes
// from EaseValue itself, so what is tested is the blending, the rounding and the choice of ease.
TEST_F(ValueTweenTest, IntegerCountUpFollowsTheDefaultEase) {
    Tag.Cost = 3;
    std::vector<int> seen;
    Tweens::Int(
        Tag, [this] { return Tag.Cost; }, [this](int v) { Tag.Cost = v; }, 10, 0.5f)
        .OnUpdate([&] { seen.push_back(Tag.Cost); });
    Run(0.5f);
    ASSERT_EQ(seen.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("update " + std::to_string(k));
        EXPECT_EQ(seen[k - 1], std::lround(3.0 + 7.0 * EaseValue(Ease::OutQuad, k / 10.0f)));
    }
}

// A length of zero must not lead to a division by zero or a tween that lingers: the first step
// writes the target, updates once and completes.
TEST_F(ValueTweenTest, ZeroLengthCountDownSettlesInOneUpdate) {
    int updates = 0, completions = 0;
    Tweens::Int(
        Tag, [this] { return Tag.Cost; }, [this](int v) { Tag.Cost = v; }, 0, 0.0f)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completions; });
    Steps(1);
    EXPECT_EQ(Tag.Cost, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 1);
    Steps(3);
    EXPECT_EQ(updates, 1);
}

TEST_F(ValueTweenTest, FloatFillReachesItsTargetExactly) {
    Tweens::Float(
        Tag, [this] { return Tag.Fill; }, [this](float v) { Tag.Fill = v; }, 1.0f, 1.5f);
    Run(0.75f);
    // Halfway in time OutQuad is at 0.75, so the fill is past the 0.5 that a linear ease would
    // give.
    EXPECT_GT(Tag.Fill, 0.5f);
    EXPECT_LT(Tag.Fill, 1.0f);
    Run(0.75f);
    // Exact, so that code comparing the fill with 1 can rely on it once the tween is done.
    EXPECT_EQ(Tag.Fill, 1.0f);
}

TEST_F(ValueTweenTest, VectorTweenAnimatesAnyThreeValues) {
    Service.SetDefaultEase(Ease::Linear);
    Tweens::Vector(
        Tag, [this] { return Tag.Offset; }, [this](glm::vec3 v) { Tag.Offset = v; }, {2, 4, -6}, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(Tag.Offset.y, 2.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(Tag.Offset, glm::vec3(2, 4, -6));
}

// The lambdas write through Tag, which must not be touched once the component is gone, so no
// setter call may follow the frame of its destruction.
TEST_F(ValueTweenTest, DestroyingTheOwnerEndsTheTweenSilently) {
    int writes = 0, completions = 0;
    Tween fill = Tweens::Float(
                     Tag, [this] { return Tag.Fill; },
                     [&](float v) {
                         Tag.Fill = v;
                         ++writes;
                     },
                     1.0f, 1.0f)
                     .OnComplete([&] { ++completions; });
    Steps(5);
    EXPECT_EQ(writes, 5);
    // Destroys the component rather than its object, and that must be enough to end the tween.
    Scene.Destroy(Tag);
    Steps(1);  // destroyed at the end of this frame: it still animated in it
    // Taken after the frame of destruction, so the check below compares with the last permitted
    // write.
    const int before = writes;
    Run(2.0f);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(fill.Completion()->Done);
    EXPECT_EQ(Service.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
