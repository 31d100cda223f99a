/*
 * Checks how elapsed time becomes frames and physics steps. A virtual clock feeds the main loop
 * frames of a chosen length, and a counting component records how often it was called and which
 * delta it saw. Other tests step the world by hand with a long stall, end the loop from inside a
 * frame, and compare seeded random sequences.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/MainLoop.h"

namespace {

class StepCounter : public engine::Component {
public:
    int PhysicsSteps = 0;
    int Frames = 0;
    float PhysicsDelta = 0.0f;
    void OnPhysicsStep() override {
        ++PhysicsSteps;
        PhysicsDelta = GetWorld().DeltaTime();
    }
    void OnUpdate() override { ++Frames; }
};

}  // namespace

struct FrameStepCase {
    double FrameSeconds;  // what the virtual clock is asked for; 0 = 1/60
    int Frames;           // in 10 game seconds
};

class VirtualFrames : public ::testing::TestWithParam<FrameStepCase> {};

TEST_P(VirtualFrames, RunFixedPhysicsStepsOfTwoHundredthsOfASecondWhateverTheFrameLength) {
    engine::World world;
    auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
    engine::VirtualClock clock(0.0, GetParam().FrameSeconds);  // as fast as possible
    engine::MainLoop loop(world, clock);
    loop.Run(10.0);
    EXPECT_EQ(counter.Frames, GetParam().Frames);
    // Ten seconds at 0.02 s each make 500 steps. A 0.05 s frame holds two and a half, so the
    // remainder has to carry over: 200 frames still give 500. A 0.5 s frame counts as 0.1 s, and
    // 100 frames of five steps give the same.
    EXPECT_EQ(counter.PhysicsSteps, 500) << "no game time is lost or run twice";
    EXPECT_FLOAT_EQ(counter.PhysicsDelta, 0.02f) << "the delta inside a physics step is the step";
    EXPECT_NEAR(world.Now(), 10.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualFrames,
                         ::testing::Values(FrameStepCase{0.0, 600}, FrameStepCase{0.05, 200}, FrameStepCase{0.1, 100},
                                           // Longer frames are cut to five physics steps.
                                           FrameStepCase{0.5, 100}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MainLoop, ALongStallDoesNotTurnIntoABurstOfSteps) {
    engine::World world;
    auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
    // Without the limit, two seconds would mean 100 physics steps in this single frame.
    world.Step(2.0f);
    EXPECT_EQ(counter.PhysicsSteps, 5) << "at most 0.1 s of physics is caught up in one frame";
}

TEST(MainLoop, QuitRequestEndsTheLoopAfterTheFrameAndRunsQuitSteps) {
    struct Quitter : engine::Component {
        bool QuitSeen = false;
        void OnUpdate() override {
            // The request comes from within frame 3, and the count afterwards must still be 3:
            // that frame is finished and no further one begins.
            if (GetWorld().Time().FrameCount == 3) GetWorld().RequestQuit();
        }
        void OnApplicationQuit() override { QuitSeen = true; }
    };
    engine::World world;
    auto& q = world.CreateObject("q").AddComponent<Quitter>();
    engine::VirtualClock clock;
    engine::MainLoop(world, clock).Run();
    EXPECT_EQ(world.Time().FrameCount, 3u);
    EXPECT_TRUE(q.QuitSeen);
}

TEST(Random, OneSeedGivesOneSequenceWithinTheAskedRanges) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(fa, b.Range(-2.0f, 3.0f));
        EXPECT_GE(fa, -2.0f);
        EXPECT_LE(fa, 3.0f);
        const int ia = a.Range(1, 4);
        EXPECT_EQ(ia, b.Range(1, 4));
        // The integer range leaves out its upper end, so 1 to 4 yields 1, 2 or 3; the float check
        // above lets the upper end occur.
        EXPECT_GE(ia, 1);
        EXPECT_LT(ia, 4);
        differs |= c.Value() != a.Value();
        // Drawn only to keep b level with a, which has just given up a value to the comparison
        // with c. Without it the two would be one draw apart and the equality checks in the next
        // round would fail.
        b.Value();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty integer range gives its start";
}
