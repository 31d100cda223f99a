#include <gtest/gtest.h>

#include "GlDriverPin.h"
#include "TestApp.h"
#include "app/NoticeBanner.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GlobalConsts.h"

// Why the game cannot start is told on the loading screen, where a broken main scene leaves
// the player: the notice must be drawn over it, not under it.
TEST(NoticeOverLoading, ANoticeIsDrawnOverTheLoadingScreen) {
    std::string reason;
    if (!engine::DisplayAvailable(&reason)) GTEST_SKIP() << "no display: " << reason;
    {
        engine::World world;
        engine::WindowSettings window;
        window.VSync = false;
        auto services = TestApp::Start(world, std::make_unique<engine::SdlPlatform>(window));
        engine::PinGlDriver();
        auto& scenes = world.GetService<engine::SceneManager>();
        engine::Object& banner = scenes.Instantiate("NoticeBanner");
        world.KeepAcrossLoads(banner);
        scenes.LoadScene(game::GlobalConsts::LoadSceneName);
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        const engine::Picture before = services.Render->ReadPixels();
        banner.GetComponent<app::NoticeBanner>()->Show("scenes/Main.json: object \"Store\": not valid");
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        const engine::Picture after = services.Render->ReadPixels();

        // Left of the text, inside the banner's dark panel near the top of the window.
        const int x = after.Width() / 10;
        const int y = after.Height() / 6;
        const glm::vec3 was = glm::vec3(before.At(x, y)) / 255.0f;
        const glm::vec3 now = glm::vec3(after.At(x, y)) / 255.0f;
        EXPECT_GT(was.g, 0.5f) << "the loading screen's bright background is there before";
        EXPECT_LT(now.g, 0.3f) << "the dark notice panel covers it after";
        EXPECT_LT(now.r, 0.3f);
    }
}
