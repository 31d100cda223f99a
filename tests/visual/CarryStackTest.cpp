/*
 * Runs the game in a real SDL window, hands the player four pooled comics and checks the rendered
 * frame for the stack. The fixture builds a fresh world per test and advances it in fixed 1/60 s
 * steps, so time passes only through RunFor. World positions projected by the main camera pick the
 * pixels to compare in one captured frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GlDriverPin.h"
#include "TestApp.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameInstall.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Item.h"

namespace {

// The store as the player sees it, in a real window.
class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // The skip leaves SetUp before the world exists and the test body does not run; TearDown
        // still does, and resetting a null pointer is harmless.
        if (!engine::DisplayAvailable(&reason)) GTEST_SKIP() << "no display: " << reason;
        _world = std::make_unique<engine::World>();
        _world->Rand().Seed(3);
        engine::WindowSettings window;
        window.VSync = false;
        _render = TestApp::Start(*_world, std::make_unique<engine::SdlPlatform>(window)).Render;
        engine::PinGlDriver();
        _world->GetService<engine::SceneManager>().LoadScene(game::FirstSceneName);
    }
    void TearDown() override { _world.reset(); }
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of truncating: 0.2 s gives 12 frames, 2.5
        // s gives 150.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) _world->Step(1.0f / 60);
    }

    std::unique_ptr<engine::World> _world;
    engine::RenderService* _render = nullptr;
};

glm::vec3 Colour(const engine::Picture& p, glm::vec2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Rows are stored one after another at four bytes per pixel: at width 100, pixel (3, 2) starts
    // at byte 812. The index is unchecked, so the point must lie inside the picture.
    const std::uint8_t* px = &p.Pixels()[(static_cast<std::size_t>(y) * p.Width() + x) * 4];
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

}  // namespace

TEST_F(GameWindow, ThePlayerCarriesAVisibleStackOfComics) {
    RunFor(2.5);  // loading screen, then the store
    auto* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->SetState(game::GameState::InGame);
    game::Player* player = manager->Player.Get();
    auto* pools = manager->ObjectPoolingManager.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(pools, nullptr);
    for (int i = 0; i < 4; ++i) {
        game::Item* comic = pools->GetItemFromPool(game::ItemType::ComicSpider);
        ASSERT_NE(comic, nullptr);
        comic->Owner().SetPosition(player->Owner().Position() + glm::vec3(1.5f, 0.5f, 0.0f));
        player->AddItemList(*comic);
        RunFor(0.2);
    }
    RunFor(1.5);  // every product has landed
    // Stops here on a wrong count, so front() and back() below never see an empty list.
    ASSERT_EQ(player->Items.size(), 4u);

    const std::string shot = std::string(MC_BINARY_DIR) + "/player-carrying.png";
    _render->SaveScreenshot(shot);
    ASSERT_TRUE(std::filesystem::exists(shot));

    // Each landed comic is drawn where the camera puts it, in the Spider-Man area's cover colour.
    const engine::Picture frame = _render->ReadPixels();
    auto* camera = engine::Camera::FindMain(*_world);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 floorColour =
        Colour(frame, camera->WorldToScreenPoint(player->Owner().Position() + glm::vec3(2.5f, 0.0f, 2.5f)));
    int coloured = 0;
    for (const auto& ref : player->Items) {
        game::Item* item = ref.Get();
        ASSERT_NE(item, nullptr);
        const glm::vec3 at = camera->WorldToScreenPoint(item->Owner().Position() + glm::vec3(0.0f, 0.02f, 0.0f));
        ASSERT_GT(at.z, 0.0f);
        const glm::vec3 c = Colour(frame, glm::vec2(at));
        // Distance is taken over all three channels in 0 to 1: a difference of 0.1 in each gives
        // about 0.17 and counts, 0.08 gives about 0.14 and does not.
        if (glm::length(c - floorColour) > 0.15f) ++coloured;
    }
    EXPECT_EQ(coloured, 4) << "every comic of the stack shows over the floor; see " << shot;
    // The stack rises above the player's hands: the top comic is drawn higher on screen.
    const glm::vec3 bottom = camera->WorldToScreenPoint(player->Items.front().Get()->Owner().Position());
    const glm::vec3 top = camera->WorldToScreenPoint(player->Items.back().Get()->Owner().Position());
    // Screen y grows downwards, so higher means smaller: with the bottom comic at 900, the top one
    // must be above 895.
    EXPECT_LT(top.y, bottom.y - 5.0f);
}
