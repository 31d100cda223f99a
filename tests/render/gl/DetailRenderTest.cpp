/*
 * Draws the same scene twice, once with full meshes and once with detail chosen by size, and
 * checks that the second needs less than half the vertices while the picture changes only at
 * outlines. RoundShapes makes the scene, Draw renders it in a world and window of its own and
 * returns pixels and vertex count, and Difference and NearEdge sort the changed pixels into
 * outline and inside.
 */
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GlDriverPin.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Rows of round shapes from a hand's width to half a metre, near and far from a camera
// looking down on them, as the store's figures and customers stand before its camera.
nlohmann::json RoundShapes() {
    auto scene = nlohmann::json::parse(R"([
      {"name":"Camera","position":[0,6,-8],"rotation":[35,0,0],
       "components":[{"type":"Camera","FieldOfView":50,"ClearColour":[0.8,0.88,0.93,1]}]},
      {"name":"Sun","rotation":[50,30,0],
       "components":[{"type":"Light","Colour":[1,1,1],"Intensity":0.8,"AmbientColour":[0.5,0.5,0.5],
                      "ShadowStrength":0.6,"ShadowDistance":14,"ShadowSoftness":1.5}]},
      {"name":"Floor","components":[{"type":"MeshRenderer","Shape":4,"Size":[30,1,40],"Colour":[0.9,0.85,0.7]}]}
    ])");
    const int shapes[] = {1, 2, 3, 5};  // cylinder, sphere, capsule, cone
    const float sizes[] = {0.08f, 0.15f, 0.3f, 0.6f};
    int n = 0;
    for (int row = 0; row < 4; ++row)
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 4; ++k) {
                const float size = sizes[k];
                // Capsules are three times as tall as wide, so the largest is 0.6 m by 1.8 m,
                // about the size of a person.
                const float height = shapes[s] == 3 ? size * 3.0f : size;
                // Sixteen columns, 0.6 m apart, run from x = -4.5 to 4.5, centred before the
                // camera; the four rows stand at z = -1, 3, 7 and 11.
                const float x = -4.5f + static_cast<float>(s * 4 + k) * 0.6f;
                const float z = -1.0f + static_cast<float>(row) * 4.0f;
                const float colour = 0.3f + 0.15f * static_cast<float>(k);
                // Half the height as y sets each shape on the floor, so its shadow starts at its
                // foot.
                scene.push_back({{"name", "Shape" + std::to_string(n++)},
                                 {"position", {x, height * 0.5f, z}},
                                 {"components",
                                  {{{"type", "MeshRenderer"},
                                    {"Shape", shapes[s]},
                                    {"Size", {size, height, size}},
                                    {"Colour", {colour, 0.9f - colour, 0.4f, 1.0f}}}}}});
            }
    return scene;
}

struct Drawn {
    Picture Pixels{"", 0, 0};
    long long Vertices = 0;
};

// Each call starts from nothing, so the two pictures differ by this setting alone. The world goes
// away on return, so the pixels and count are handed back as values.
Drawn Draw(bool detailBySize) {
    RegisterRenderComponents();
    World world;
    WindowSettings window;
    window.Size = {360, 640};
    window.VSync = false;
    window.VideoDriver = "x11";
    auto platform = std::make_unique<SdlPlatform>(window);
    // Taken before the move below empties the pointer; the render service still needs the platform
    // itself.
    SdlPlatform& target = *platform;
    PinGlDriver();
    world.AddService<PlatformService>(std::move(platform));
    RenderSettings settings;
    settings.DetailBySize = detailBySize;
    auto& render = world.AddService<RenderService>(target, settings);
    SceneBuilder builder(world, "round-shapes.scene");
    SceneBuilder::Activate(world, builder.Build(RoundShapes(), nullptr));
    world.Step(1.0f / 60.0f);
    return {render.ReadPixels(), render.Stats().Vertices};
}

// Widens to signed ints first, as bytes would wrap: 10 - 20 would become 246. The largest of the
// three colour differences counts, and alpha is ignored.
int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    const glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
    return std::max({d.r, d.g, d.b});
}

// Whether (x, y) of `p` lies within `reach` pixels of an edge: a neighbour that differs
// from it by more than `step` of 255.
bool NearEdge(const Picture& p, int x, int y, int reach, int step) {
    // The window is clamped to the picture. With a reach of 2 it holds up to 25 pixels.
    for (int v = std::max(y - reach, 0); v <= std::min(y + reach, p.Height() - 1); ++v)
        for (int u = std::max(x - reach, 0); u <= std::min(x + reach, p.Width() - 1); ++u)
            if (Difference(p.At(x, y), p.At(u, v)) > step) return true;
    return false;
}

TEST(DetailRender, FewerVerticesForTheSamePicture) {
    std::string why;
    if (!DisplayAvailable(&why)) GTEST_SKIP() << "no display available (" << why << "); run under xvfb-run to draw";
    const Drawn full = Draw(false);
    const Drawn sized = Draw(true);
    // Stops the test on a mismatch, because the loop below reads both pictures with the size of
    // the first.
    ASSERT_EQ(full.Pixels.Width(), sized.Pixels.Width());
    ASSERT_EQ(full.Pixels.Height(), sized.Pixels.Height());
    EXPECT_LT(sized.Vertices * 2, full.Vertices);
    // The facets stray up to a pixel from the outlines, so pixels there may change; the
    // shading inside and the shadows stay as they were.
    int changed = 0, inside = 0;
    for (int y = 0; y < full.Pixels.Height(); ++y)
        for (int x = 0; x < full.Pixels.Width(); ++x) {
            if (Difference(full.Pixels.At(x, y), sized.Pixels.At(x, y)) <= 40) continue;
            ++changed;
            // Outlines are looked for in the full picture, the reference. A changed pixel with no
            // edge within two pixels means shading or a shadow has moved.
            if (!NearEdge(full.Pixels, x, y, 2, 40)) ++inside;
        }
    std::printf("vertices %lld -> %lld; %d pixels changed, %d away from an outline\n", full.Vertices, sized.Vertices,
                changed, inside);
    EXPECT_EQ(inside, 0);
    // One percent of the picture: 2304 pixels at 360 by 640.
    EXPECT_LT(changed, full.Pixels.Width() * full.Pixels.Height() / 100);
}

}  // namespace
}  // namespace engine
