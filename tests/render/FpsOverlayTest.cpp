/*
 * Checks the text of the frame statistics line and the objects that show it. The second test steps
 * a world with the overlay service, looks its objects up by path, loads another scene and steps
 * again, so both survival and single creation are covered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

TEST(FpsOverlay, LineGivesFrameTimeRateAndDrawCalls) {
    struct Case {
        double Seconds;
        int Draws;
        const char* Want;
    };
    // 1/60 s is 16.67 ms, shown as 16.7, and 1 / 0.0331 = 30.2 is shown as 30. A frame time of
    // zero has to give 0 fps instead of a division by zero.
    const Case cases[] = {
        {1.0 / 60.0, 42, "16.7 ms  60 fps  42 draws"},
        {0.0331, 7, "33.1 ms  30 fps  7 draws"},
        {0.0, 0, "0.0 ms  0 fps  0 draws"},
    };
    for (const auto& c : cases) EXPECT_EQ(FpsOverlay::Line(c.Seconds, c.Draws), c.Want);
}

TEST(FpsOverlay, PutsItsLineOnATopScreenCanvasThatOutlivesSceneLoads) {
    World world;
    HeadlessPlatform platform;
    world.AddService<UiService>();
    // Comes before the overlay, which takes this service by reference.
    auto& render = world.AddService<RenderService>(platform);
    world.AddService<FpsOverlay>(render);
    world.Step(1.0f / 60.0f);
    Object* root = world.FindObject("FpsOverlay");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->KeptAcrossLoads());
    ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
    EXPECT_GT(root->GetComponent<Canvas>()->SortOrder, 100) << "drawn over the game's own screens";
    Object* text = world.FindObject("FpsOverlay/Panel/Txt");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<UiText>(), nullptr);
    // Loads a scene with no objects, so whatever is still found afterwards was kept across the
    // load.
    world.AddService<SceneManager>(world, "", "").LoadSceneData("Next", {{"objects", nlohmann::json::array()}});
    EXPECT_NE(world.FindObject("FpsOverlay/Panel/Txt"), nullptr);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.Components<Canvas>().size(), 1u) << "made once";
}

}  // namespace
}  // namespace engine
