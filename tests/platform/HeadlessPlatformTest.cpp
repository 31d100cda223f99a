/*
 * Exercises the platform that runs without a window, mostly through a World that owns it inside a
 * PlatformService. Each World::Step starts a new input frame, lets an optional feed fill the input
 * state, and turns a recorded SIGINT or SIGTERM into a quit request. The signal record is shared
 * by the whole process, so the fixture clears it around each of its tests. The last two tests need
 * no platform.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/QuitSignal.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // Consume reads and clears the record. A signal left over from another test would otherwise
    // make the first Step here request a quit.
    void SetUp() override { QuitSignal::Consume(); }
    void TearDown() override { QuitSignal::Consume(); }
};

TEST_F(HeadlessPlatformTest, HasNoWindowAndReportsItsLogicalSize) {
    HeadlessPlatform platform({720, 1280});
    EXPECT_FALSE(platform.HasWindow());
    EXPECT_EQ(platform.DrawableSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(platform.Input().WindowSize, glm::ivec2(720, 1280));
    // With no graphics context there is nothing to outlive, so the handle is expired from the
    // start.
    EXPECT_TRUE(platform.GraphicsLifetime().expired());
    platform.SetFullscreen(true);
    EXPECT_FALSE(platform.Fullscreen());
}

TEST_F(HeadlessPlatformTest, InputStaysEmptyWithoutAFeed) {
    World world;
    auto& service = world.AddService<PlatformService>(std::make_unique<HeadlessPlatform>());
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    const InputState& in = service.Input();
    EXPECT_FALSE(in.PointerDown || in.PointerPressed || in.PointerReleased);
    EXPECT_TRUE(in.PointerEvents.empty());
    EXPECT_EQ(in.KeyAxis(), glm::vec2(0.0f));
    EXPECT_FALSE(in.GamepadConnected);
}

// The feed runs once per Step and sees the new frame number, starting at 1. Momentary fields are
// reset before it runs, while held fields keep their last value.
TEST_F(HeadlessPlatformTest, FeedFillsInputAtTheStartOfEveryFrame) {
    World world;
    auto platform = std::make_unique<HeadlessPlatform>();
    std::vector<std::uint64_t> seenFrames;
    platform->SetInputFeed([&](const World& w, InputState& in) {
        seenFrames.push_back(w.Time().FrameCount);
        // Press on frame 2, release on frame 3.
        if (w.Time().FrameCount == 2) {
            in.PointerDown = in.PointerPressed = true;
            in.PressPosition = in.PointerPosition = {100, 200};
            in.PointerEvents.push_back({PointerEvent::Kind::Press, {100, 200}});
        }
        // PointerPressed is left alone here on purpose: the check after the third Step shows that
        // the platform cleared it, not the feed.
        if (w.Time().FrameCount == 3) {
            in.PointerDown = false;
            in.PointerReleased = true;
        }
        in.KeyUp = true;
    });
    auto& service = world.AddService<PlatformService>(std::move(platform));
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(service.Input().PointerPressed);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(service.Input().PointerPressed);
    EXPECT_EQ(service.Input().PointerEvents.size(), 1u);
    world.Step(1.0f / 60.0f);
    // The transitions of frame 2 are gone; the held state is what the feed left.
    EXPECT_FALSE(service.Input().PointerPressed);
    EXPECT_TRUE(service.Input().PointerReleased);
    EXPECT_TRUE(service.Input().PointerEvents.empty());
    EXPECT_EQ(service.Input().PressPosition, glm::vec2(100, 200));
    EXPECT_EQ(service.Input().KeyAxis(), glm::vec2(0, 1));
    EXPECT_EQ(seenFrames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(HeadlessPlatformTest, CtrlCAsksTheWorldToQuit) {
    World world;
    world.AddService<PlatformService>(std::make_unique<HeadlessPlatform>());
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(world.QuitRequested());
    std::raise(SIGINT);                   // the process lives on: the handler only records it
    EXPECT_FALSE(world.QuitRequested());  // noticed at the next frame's input
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(HeadlessPlatformTest, SigtermQuitsTooAndIsReportedOnce) {
    HeadlessPlatform platform;
    // The default action of SIGTERM ends the process, so getting past this line shows that a
    // handler is in place while the platform exists. raise returns after the handler has run, so
    // the record can be read at once.
    std::raise(SIGTERM);
    EXPECT_TRUE(QuitSignal::Consume());
    EXPECT_FALSE(QuitSignal::Consume());
}

TEST(PlatformService, RefusesNoPlatform) { EXPECT_THROW(PlatformService(nullptr), std::invalid_argument); }

TEST(InputState, KeyAxisCombinesOpposites) {
    InputState in;
    in.KeyLeft = in.KeyRight = true;
    EXPECT_EQ(in.KeyAxis(), glm::vec2(0, 0));
    in.KeyLeft = false;
    // Right is still held from above, so the axis is +1 across and -1 for down; diagonals are not
    // normalised.
    in.KeyDown = true;
    EXPECT_EQ(in.KeyAxis(), glm::vec2(1, -1));
}

}  // namespace
}  // namespace engine
