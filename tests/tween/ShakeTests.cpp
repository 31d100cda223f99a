/*
 * Tests scale and rotation shakes by stepping a scene and recording how far an object is from its
 * resting pose. ScalePoints samples only the points where one leg ends and the next begins, which
 * makes strength and direction easy to compare. RotationSamples records every update and reseeds
 * the world's random generator first, so whole runs can be compared with each other.
 */
#include <vector>

#include "TweenFixture.h"

namespace engine {
namespace {

// One-second shakes, eased linearly so that progress equals time: with vibrato 9 the shake
// has 10 legs and reaches its point i at frame 2 * i.
class ShakeTest : public TweenFixture {
protected:
    ShakeTest() { Service.SetDefaultEase(Ease::Linear); }

    // The scale offset from rest at each of the 9 points.
    std::vector<glm::vec3> ScalePoints(float randomness, bool fadeOut) {
        Object& box = Scene.CreateObject("Box");
        box.SetLocalScale({1, 2, 1});
        std::vector<glm::vec3> points;
        Tweens::ShakeScale(box, 1.0f, 0.5f, 9, randomness, fadeOut);
        // Nine points two frames apart take 18 frames, and the two after the loop play the last
        // leg back to rest, 20 in all for the one second.
        for (int i = 1; i <= 9; ++i) {
            Steps(2);
            points.push_back(box.LocalScale() - glm::vec3(1, 2, 1));
        }
        Steps(2);
        EXPECT_EQ(box.LocalScale(), glm::vec3(1, 2, 1));
        return points;
    }

    // Angle from rest at every frame of a rotation shake.
    std::vector<float> RotationSamples(std::uint64_t seed) {
        // Seeded on each call, so that a run does not depend on random numbers drawn earlier in
        // the same world.
        Scene.Rand().Seed(seed);
        Object& bill = Scene.CreateObject("Bill");
        bill.SetLocalEulerAngles({0, 30, 0});
        const glm::quat rest = bill.LocalRotation();
        std::vector<float> angles;
        // The callback writes to a local vector by reference, so the shake has to finish within
        // this function.
        Tweens::ShakeRotation(bill, 1.0f, 90.0f, 10, 90.0f, true).OnUpdate([&] {
            angles.push_back(AngleBetween(bill.LocalRotation(), rest));
        });
        Run(1.0f);
        // Back at rest up to the object's own normalising of what it is given.
        EXPECT_LT(AngleBetween(bill.LocalRotation(), rest), 1e-3f);
        return angles;
    }
};

TEST_F(ShakeTest, FadingScaleShakeShrinksPointByPointAndEndsAtRest) {
    const auto points = ScalePoints(90.0f, true);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        // Strength falls by a tenth of 0.5 per point: 0.45 at point 1, 0.25 at point 5 and 0.05 at
        // point 9.
        EXPECT_NEAR(glm::length(points[i - 1]), 0.5f * (1.0f - i / 10.0f), 1e-4f);
    }
}

TEST_F(ShakeTest, ShakeWithoutFadeKeepsItsStrength) {
    for (const auto& p : ScalePoints(90.0f, false)) EXPECT_NEAR(glm::length(p), 0.5f, 1e-4f);
}

TEST_F(ShakeTest, NoRandomnessShakesBackAndForthAlongOneLine) {
    const auto points = ScalePoints(0.0f, false);
    for (std::size_t i = 1; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        // Without randomness each point is the opposite of the one before, so neighbours cancel
        // out.
        const glm::vec3 sum = points[i] + points[i - 1];
        EXPECT_LT(glm::length(sum), 1e-4f);
    }
}

TEST_F(ShakeTest, FullRandomnessWandersOffTheLine) {
    const auto points = ScalePoints(180.0f, false);
    float offLine = 0.0f;
    // Uses the same sum as the test above, where it stays near zero; one clearly larger sum is
    // enough to show that the shake left the line.
    for (std::size_t i = 1; i < points.size(); ++i) offLine = std::max(offLine, glm::length(points[i] + points[i - 1]));
    EXPECT_GT(offLine, 0.1f);
}

TEST_F(ShakeTest, RotationShakeMovesThenFadesBackToRest) {
    const auto angles = RotationSamples(7);
    // One sample per frame. The indexing below relies on this count, hence the ASSERT.
    ASSERT_EQ(angles.size(), 20u);
    const float early = std::max({angles[0], angles[1], angles[2], angles[3], angles[4]});
    // Leaves out the last sample, index 19, which is at rest and is checked separately below.
    const float late = std::max({angles[15], angles[16], angles[17], angles[18]});
    EXPECT_GT(early, 10.0f);
    EXPECT_LT(late, early);
    EXPECT_LT(angles.back(), 1e-3f);
}

TEST_F(ShakeTest, TheWorldsSeedDecidesTheShake) {
    // Equal seeds must give identical samples, compared exactly, although each run shakes a newly
    // created object.
    const auto first = RotationSamples(42);
    const auto again = RotationSamples(42);
    const auto other = RotationSamples(43);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ShakeTest, AnAxisWithoutStrengthStaysStill) {
    Object& arm = Scene.CreateObject("Arm");
    Tweens::ShakeScale(arm, 0.5f, glm::vec3(0.3f, 0.0f, 0.0f), 5, 90.0f, false).OnUpdate([&] {
        // Checked on every update and without a tolerance, so even a tiny drift on an axis of zero
        // strength fails.
        EXPECT_EQ(arm.LocalScale().y, 1.0f);
        EXPECT_EQ(arm.LocalScale().z, 1.0f);
    });
    Run(0.5f);
    EXPECT_EQ(arm.LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace engine
