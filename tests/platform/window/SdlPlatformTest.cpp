/*
 * Runs the SDL platform against a real X11 display and skips when there is none. Most tests put
 * events into SDL's own queue or raise a signal, step the world once, and look at the input state,
 * the quit request or the window. The fixture's world owns the platform through its
 * PlatformService. The option tests at the end create platforms directly, to control the settings
 * and the lifetime.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <SDL.h>
#include <epoxy/gl.h>

#include "GlDriverPin.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp leaves out the test body, but TearDown still runs. At that point
        // platform and service are null, so TearDown must not use them.
        if (!DisplayAvailable(&why)) GTEST_SKIP() << "no display available (" << why << "); run under xvfb-run";
        QuitSignal::Consume();
        WindowSettings settings;
        settings.VSync = false;
        settings.VideoDriver = "x11";
        auto p = std::make_unique<SdlPlatform>(settings);
        // Taken before the pointer is moved into the service below. It does not own the platform
        // and is valid only as long as the world keeps it.
        platform = p.get();
        PinGlDriver();
        service = &world.AddService<PlatformService>(std::move(p));
    }
    void TearDown() override { QuitSignal::Consume(); }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error. A failed ASSERT returns from Push only, so the calling test carries on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    World world;
    SdlPlatform* platform = nullptr;
    PlatformService* service = nullptr;
};

TEST_F(SdlPlatformTest, OpensAPortraitWindowWithGl33Core) {
    EXPECT_TRUE(platform->HasWindow());
    EXPECT_EQ(platform->DrawableSize(), glm::ivec2(540, 960));
    EXPECT_EQ(platform->Input().WindowSize, glm::ivec2(540, 960));
    // epoxy gives the version as ten times the major number plus the minor one, so 33 means 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT) << platform->GlDescription();
    EXPECT_FALSE(platform->GraphicsLifetime().expired());
}

// Windows of other tests on the same X server take the focus now and then, and losing
// focus rightly lets go of held input; this test keeps it from interfering.
int DropFocusLoss(void*, SDL_Event* e) {
    // SDL keeps an event when the filter returns nonzero and drops it on 0.
    return !(e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

TEST_F(SdlPlatformTest, EventsReachTheInputStateEachFrame) {
    // Must come before the pushes, because setting a filter also discards the events already
    // queued.
    SDL_SetEventFilter(DropFocusLoss, nullptr);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    Push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_D;
    Push(key);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(service->Input().PointerPressed);
    EXPECT_EQ(service->Input().PressPosition, glm::vec2(100, 200));
    EXPECT_EQ(service->Input().KeyAxis(), glm::vec2(1, 0));
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(service->Input().PointerPressed);
    EXPECT_TRUE(service->Input().PointerDown);
    // The filter is global to SDL and would go on dropping focus events in later tests.
    SDL_SetEventFilter(nullptr, nullptr);
}

TEST_F(SdlPlatformTest, ClosingTheWindowRequestsQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Pushing only queues the event; the request is made when the next Step reads the queue.
    EXPECT_FALSE(world.QuitRequested());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(SdlPlatformTest, CtrlCRequestsQuitInsteadOfKilling) {
    std::raise(SIGINT);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(SdlPlatformTest, F11TogglesFullscreen) {
    EXPECT_FALSE(platform->Fullscreen());
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(f11);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(platform->Fullscreen());
    // SDL marks the key-downs it sends while a key is held with a nonzero repeat. Only a fresh
    // press toggles, so the window stays fullscreen here and leaves it at the last press.
    f11.key.repeat = 1;  // holding the key does not flicker
    Push(f11);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(platform->Fullscreen());
    f11.key.repeat = 0;
    Push(f11);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(platform->Fullscreen());
}

TEST_F(SdlPlatformTest, ResizingChangesTheDrawableSize) {
    // The new size is expected right away, without a Step in between.
    platform->SetWindowSize({300, 500});
    EXPECT_EQ(platform->DrawableSize(), glm::ivec2(300, 500));
    EXPECT_EQ(platform->Input().WindowSize, glm::ivec2(300, 500));
}

TEST(SdlPlatformOptions, OpensFullscreenAndAtTheAskedSize) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display available; run under xvfb-run";
    WindowSettings settings;
    settings.Size = {320, 480};
    settings.VSync = false;
    settings.VideoDriver = "x11";
    {
        // The inner scope destroys this window and its context before the fullscreen one is
        // opened.
        SdlPlatform small(settings);
        PinGlDriver();
        EXPECT_EQ(small.DrawableSize(), glm::ivec2(320, 480));
        EXPECT_FALSE(small.Fullscreen());
    }
    settings.Fullscreen = true;
    SdlPlatform full(settings);
    EXPECT_TRUE(full.Fullscreen());
}

TEST(SdlPlatformOptions, LifetimeExpiresWithTheContext) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display available; run under xvfb-run";
    WindowSettings settings;
    settings.VSync = false;
    settings.VideoDriver = "x11";
    // A weak pointer watches the context without prolonging its life. Code holding graphics
    // objects can ask it whether the context they belong to still exists.
    std::weak_ptr<const void> lifetime;
    {
        SdlPlatform platform(settings);
        PinGlDriver();
        lifetime = platform.GraphicsLifetime();
        EXPECT_FALSE(lifetime.expired());
    }
    EXPECT_TRUE(lifetime.expired());
}

}  // namespace
}  // namespace engine
