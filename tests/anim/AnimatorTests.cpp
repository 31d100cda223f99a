/*
 * Checks the animator's flags, its playback clock and its loading from scene files. The timing
 * tests step the fixture's world in 0.05 s frames and compare the position within the current pass
 * as a fraction of the state's length, so their numbers depend on that frame length.
 */
#include <string>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"

namespace engine {
namespace {

class AnimatorTest : public AnimFixture {
protected:
    // Scene belongs to the base fixture, so it already exists when this initialiser creates the
    // object in it.
    AnimatorTest() : Anim(Scene.CreateObject("Hero").AddComponent<Animator>()) {}
    Animator& Anim;
};

TEST_F(AnimatorTest, FlagsKeepTheirLastValueAndUnknownOnesReadFalse) {
    const std::pair<const char*, bool> sets[] = {{"Move", true}, {"Carry", true}, {"Move", false}, {"isTrue", true}};
    for (const auto& [name, value] : sets) Anim.SetBool(name, value);
    EXPECT_FALSE(Anim.GetBool("Move"));
    EXPECT_TRUE(Anim.GetBool("Carry"));
    EXPECT_TRUE(Anim.GetBool("isTrue"));
    EXPECT_FALSE(Anim.GetBool("Sit"));
    // Flag names are case-sensitive.
    EXPECT_FALSE(Anim.GetBool("carry"));
    // Move was set twice but counts once, and reading Sit and carry added no entries.
    EXPECT_EQ(Anim.Bools().size(), 3u);
}

TEST_F(AnimatorTest, PlayStartsTheStateFromItsBeginning) {
    Anim.Play("Walk");
    Steps(5);
    // Five frames are 0.25 s of the default one-second length.
    EXPECT_NEAR(Anim.NormalizedTime(), 0.25f, 1e-5f);
    Anim.Play("Anim");
    EXPECT_EQ(Anim.CurrentState(), "Anim");
    EXPECT_EQ(Anim.NormalizedTime(), 0.0f);
    Steps(2);
    // Playing the state that is already current rewinds it too.
    Anim.Play("Anim");
    EXPECT_EQ(Anim.StateTime(), 0.0f);
}

struct TimeCase {
    float Speed;
    int Frames;
    float Length;
    bool Loop;
    float Normalized;
    int Passes;
};

TEST_F(AnimatorTest, NormalizedTimeAdvancesWithSpeed) {
    // The third case runs 15 * 0.05 * 2 = 1.5 s: one full pass and half of the next. The fifth
    // does not loop, so it stops at 1 with one pass. A zero or negative speed stays at the start.
    const TimeCase cases[] = {
        {1.0f, 5, 1.0f, true, 0.25f, 0},  {2.0f, 5, 1.0f, true, 0.5f, 0},   {2.0f, 15, 1.0f, true, 0.5f, 1},
        {1.3f, 20, 2.0f, true, 0.65f, 0}, {1.0f, 30, 1.0f, false, 1.0f, 1}, {0.0f, 20, 1.0f, true, 0.0f, 0},
        {-1.0f, 20, 1.0f, true, 0.0f, 0}, {1.0f, 50, 1.0f, true, 0.5f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.Speed) + ", frames " + std::to_string(c.Frames));
        Anim.Speed = c.Speed;
        Anim.StateLength = c.Length;
        Anim.Loop = c.Loop;
        // The cases share one animator, so Play has to reset both the time and the pass count.
        Anim.Play("Idle");
        Steps(c.Frames);
        EXPECT_NEAR(Anim.NormalizedTime(), c.Normalized, 1e-4f);
        EXPECT_EQ(Anim.CompletedPasses(), c.Passes);
    }
}

TEST_F(AnimatorTest, OneStateCanHaveItsOwnLength) {
    Anim.SetStateLength("KucukAnim", 0.5f, false);
    Anim.Play("KucukAnim");
    Steps(5);
    EXPECT_NEAR(Anim.NormalizedTime(), 0.5f, 1e-5f);
    Steps(20);
    // The state does not loop, so it stays at its end exactly, however many frames follow.
    EXPECT_EQ(Anim.NormalizedTime(), 1.0f);
    EXPECT_EQ(Anim.CompletedPasses(), 1);
    Anim.Play("Idle");  // back on the defaults: a one-second loop
    Steps(30);
    EXPECT_NEAR(Anim.NormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    Anim.Play("Walk");
    Steps(4);
    Anim.SetEnabled(false);
    Steps(10);
    // The four frames before disabling give 0.2; the ten after it add nothing.
    EXPECT_NEAR(Anim.NormalizedTime(), 0.2f, 1e-5f);
    Anim.SetEnabled(true);
    Steps(2);
    EXPECT_NEAR(Anim.NormalizedTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, SceneFileSetsTheStartingStateAndTiming) {
    Object& office = Load(R"({"name": "Office", "components": [{"type": "Animator", "DefaultState": "Idle",
        "Speed": 0.5, "StateLength": 2.0, "Loop": false}]})");
    auto* anim = office.GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Steps(20);
    // 20 frames at half speed are 0.5 s, a quarter of the two-second length.
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, AWrongFieldIsReportedWithItsPlace) {
    try {
        Load(R"({"name": "Office", "components": [{"type": "Animator", "Speed": "fast"}]})");
        // FAIL records the failure and returns from the test, so the handler below deals with the
        // loader's exception and not with this.
        FAIL() << "a text speed was accepted";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("anim_test.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Office"), std::string::npos) << what;
        EXPECT_NE(what.find("Speed"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine
