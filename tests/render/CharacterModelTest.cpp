/*
 * Drives a character figure through standing, walking and carrying, and checks its pose by running
 * points of the unit shape through each part's Local matrix. CharacterModelTest calls Advance by
 * hand at sixty steps a second. AnimatedCharacterTest sets the "Move" and "Carry" flags on an
 * Animator instead and lets World::Step carry them to the model. In both, a world owns the model
 * and the fixture holds only a reference to it. The pose depends on the time advanced so far, so
 * the order of the runs inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/CharacterModel.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using Role = CharacterPart::Role;

class CharacterModelTest : public ::testing::Test {
protected:
    CharacterModel& Model() { return _model; }
    // Takes a new snapshot of the parts on each call, so colours, height and pose set just before
    // are seen. The reference points into _parts and the next call replaces that list, so copy
    // what you need first, as LimbEnd and LimbTop do. Where several parts share a role, the first
    // one is returned.
    const CharacterPart& Part(Role role) {
        _parts = _model.Parts();
        auto it =
            std::find_if(_parts.begin(), _parts.end(), [&](const CharacterPart& p) { return p.PartRole == role; });
        EXPECT_NE(it, _parts.end());
        return *it;
    }
    // Where the free end (hand or foot) of a limb is, in the character's space.
    glm::vec3 LimbEnd(Role role) { return glm::vec3(Part(role).Local * glm::vec4(0, -0.5f, 0, 1)); }
    // The unit shape spans -0.5 to 0.5 in y, so +0.5 is the fixed end, the shoulder or hip.
    glm::vec3 LimbTop(Role role) { return glm::vec3(Part(role).Local * glm::vec4(0, 0.5f, 0, 1)); }
    // Advances in frame-sized steps instead of one big one, so easing and swing build up as in a
    // game: 1 second is about 60 calls.
    void Run(float seconds, bool moving, bool carrying) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) _model.Advance(1.0f / 60.0f, moving, carrying);
    }

private:
    World _world;
    // Has to stay below _world, because members are initialised in the order they are declared and
    // this one creates its object in that world.
    CharacterModel& _model = _world.CreateObject("Hero").AddComponent<CharacterModel>();
    std::vector<CharacterPart> _parts;
};

TEST_F(CharacterModelTest, HasEveryBodyPartStandingOnTheOrigin) {
    const auto parts = Model().Parts();
    // Eye is left out of this list because it is not held to exactly one part.
    for (Role role : {Role::Body, Role::Head, Role::ArmLeft, Role::ArmRight, Role::LegLeft, Role::LegRight})
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [&](const auto& p) { return p.PartRole == role; }), 1);
    // Feet on the ground, head top at the height.
    EXPECT_NEAR(LimbEnd(Role::LegLeft).y, 0.0f, 0.02f);
    const glm::vec3 headTop = glm::vec3(Part(Role::Head).Local * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_NEAR(headTop.y, Model().Height, 0.02f);
    // Eyes are on the front (+Z).
    for (const auto& p : parts)
        if (p.PartRole == Role::Eye) {
            // Column 3 of the matrix is its translation, so this reads where the centre of the eye
            // lies.
            EXPECT_GT(glm::vec3(p.Local[3]).z, 0.15f);
        }
}

TEST_F(CharacterModelTest, ColoursGoToTheirParts) {
    Model().BodyColour = {1, 0, 0, 1};
    Model().SkinColour = {0, 1, 0, 1};
    Model().LegColour = {0, 0, 1, 1};
    EXPECT_EQ(Part(Role::Body).Colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Part(Role::Head).Colour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Part(Role::LegRight).Colour, glm::vec4(0, 0, 1, 1));
}

// The expected factor of 0.5 ties this test to a default Height of 1.6, since 0.8 / 1.6 = 0.5.
// Changing the default means changing the number here.
TEST_F(CharacterModelTest, HeightScalesTheWholeFigure) {
    const float tall = LimbEnd(Role::ArmLeft).y;
    Model().Height = 0.8f;
    EXPECT_NEAR(LimbEnd(Role::ArmLeft).y, tall * 0.5f, 1e-4f);
}

TEST_F(CharacterModelTest, LegsSwingBothWaysWhileMoving) {
    EXPECT_FLOAT_EQ(Model().LegSwing(), 0.0f);
    float forward = 0, backward = 0;
    // The swing passes through zero again and again, so the extremes are collected over 2 seconds
    // instead of reading one frame.
    for (int frame = 0; frame < 120; ++frame) {
        Model().Advance(1.0f / 60.0f, true, false);
        forward = std::max(forward, Model().LegSwing());
        backward = std::min(backward, Model().LegSwing());
    }
    EXPECT_GT(forward, 20.0f);
    EXPECT_LT(backward, -20.0f);
    // A forward left leg puts its foot ahead of the right one.
    while (Model().LegSwing() < 15.0f) Model().Advance(1.0f / 60.0f, true, false);
    // The front is +Z, so a positive LegSwing has to mean that the left foot has the larger z.
    EXPECT_GT(LimbEnd(Role::LegLeft).z, LimbEnd(Role::LegRight).z + 0.2f);
    // Arms swing against the legs.
    EXPECT_LT(LimbEnd(Role::ArmLeft).z, LimbEnd(Role::ArmRight).z);
}

// A straight leg turned about the hip reaches down only its length times the cosine of the angle,
// about 0.94 of it at 20 degrees. The figure therefore has to sink with the stride, or the lower
// foot would hover above the floor.
TEST_F(CharacterModelTest, FeetStayOnTheFloorWhileWalking) {
    for (int frame = 0; frame < 90; ++frame) {
        Model().Advance(1.0f / 60.0f, true, false);
        const float lowest = std::min(LimbEnd(Role::LegLeft).y, LimbEnd(Role::LegRight).y);
        ASSERT_NEAR(lowest, 0.0f, 0.01f) << "frame " << frame;
    }
}

TEST_F(CharacterModelTest, StoppingEasesTheLegsBackTogether) {
    Run(0.6f, true, false);
    // One second at rest has to be enough to ease out whatever swing the 0.6 seconds of walking
    // left behind.
    Run(1.0f, false, false);
    EXPECT_NEAR(Model().LegSwing(), 0.0f, 0.01f);
    EXPECT_NEAR(LimbEnd(Role::LegLeft).z, 0.0f, 0.01f);
}

TEST_F(CharacterModelTest, CarryingHoldsTheArmsForward) {
    const glm::vec3 hangingHand = LimbEnd(Role::ArmRight);
    // Confirms that the arm hangs at first, so the raised pose checked below is a real change.
    EXPECT_LT(hangingHand.y, LimbTop(Role::ArmRight).y - 0.3f);
    Run(1.0f, false, true);
    EXPECT_NEAR(Model().CarryAmount(), 1.0f, 1e-3f);
    for (Role arm : {Role::ArmLeft, Role::ArmRight}) {
        const glm::vec3 hand = LimbEnd(arm), shoulder = LimbTop(arm);
        EXPECT_GT(hand.z, shoulder.z + 0.3f);
        EXPECT_NEAR(hand.y, shoulder.y, 0.15f);
    }
    // Walking while carrying keeps the arms still in front; the legs still swing.
    Run(0.3f, true, true);
    EXPECT_GT(LimbEnd(Role::ArmLeft).z, 0.3f);
    // Without a load the arms swing in opposite directions, so equal z on both hands shows that
    // carrying suppresses the swing completely.
    EXPECT_NEAR(LimbEnd(Role::ArmLeft).z, LimbEnd(Role::ArmRight).z, 1e-4f);
    EXPECT_GT(std::abs(Model().LegSwing()), 1.0f);
}

TEST_F(CharacterModelTest, PutDownLowersTheArms) {
    Run(1.0f, false, true);
    Run(1.0f, false, false);
    EXPECT_NEAR(Model().CarryAmount(), 0.0f, 1e-3f);
    EXPECT_LT(LimbEnd(Role::ArmLeft).y, LimbTop(Role::ArmLeft).y - 0.3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The model follows the Animator on its object through the frame's late update.
class AnimatedCharacterTest : public ::testing::Test {
protected:
    // One step is one whole frame of the world, including the late update in which the model reads
    // the Animator.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // The order of these four members matters: each reference is created from one declared above
    // it.
    World world;
    Object& hero = world.CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    CharacterModel& model = hero.AddComponent<CharacterModel>();
};

TEST_F(AnimatedCharacterTest, MoveFlagSwingsTheLegs) {
    Frames(30);
    EXPECT_FLOAT_EQ(model.LegSwing(), 0.0f);
    animator.SetBool("Move", true);
    float widest = 0.0f;
    // Looks at every frame, since a single reading could fall where the legs pass each other and
    // the swing is near zero.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(model.LegSwing()));
    }
    EXPECT_GT(widest, 20.0f);
    animator.SetBool("Move", false);
    Frames(60);
    EXPECT_NEAR(model.LegSwing(), 0.0f, 0.01f);
}

TEST_F(AnimatedCharacterTest, CarryFlagRaisesTheArms) {
    animator.SetBool("Carry", true);
    Frames(60);
    EXPECT_NEAR(model.CarryAmount(), 1.0f, 1e-3f);
    animator.SetBool("Carry", false);
    Frames(60);
    EXPECT_NEAR(model.CarryAmount(), 0.0f, 1e-3f);
}

TEST_F(AnimatedCharacterTest, ZeroSpeedHoldsThePose) {
    animator.SetBool("Move", true);
    Frames(10);
    const float held = model.LegSwing();
    // A swing of zero would make the last check pass even for a model that never moved, so the
    // test stops here in that case.
    ASSERT_NE(held, 0.0f);
    // "Move" stays true, so the speed alone has to freeze the stride.
    animator.Speed = 0.0f;
    Frames(20);
    EXPECT_FLOAT_EQ(model.LegSwing(), held);
}

TEST_F(AnimatedCharacterTest, WithoutAnimatorItStandsStill) {
    // Uses a world of its own because the hero of the fixture already has an Animator.
    World other;
    auto& lone = other.CreateObject("Statue").AddComponent<CharacterModel>();
    for (int i = 0; i < 30; ++i) other.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(lone.LegSwing(), 0.0f);
    EXPECT_FLOAT_EQ(lone.CarryAmount(), 0.0f);
}

}  // namespace
}  // namespace engine
