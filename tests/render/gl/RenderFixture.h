/*
 * Opens a GL window for each test, builds scenes from JSON into a world and reads the drawn frames
 * back as pixels. SetUp gives the platform to the world and then adds the renderer for that
 * window. A test calls Build, then Frame, then looks up colours with At. Derived classes can
 * change the renderer or the context through Settings and UseGlEs.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GlDriverPin.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {

// A real window with GL, a world that renders into it, and pixel helpers. Skips the test
// when no X display can be opened.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 360;
    static constexpr int Height = 640;

    void SetUp() override {
        std::string why;
        // The skip leaves only this SetUp: a derived one must check IsSkipped before it uses
        // Window or Render, which are still null.
        if (!DisplayAvailable(&why)) GTEST_SKIP() << "no display available (" << why << "); run under xvfb-run to draw";
        RegisterRenderComponents();
        WindowSettings settings;
        settings.Size = {Width, Height};
        settings.VSync = false;
        settings.VideoDriver = "x11";
        settings.GlEs = UseGlEs();
        auto platform = std::make_unique<SdlPlatform>(settings);
        Window = platform.get();
        PinGlDriver();
        world.AddService<PlatformService>(std::move(platform));
        // Settings is called here because a constructor would not reach a derived override.
        Render = &world.AddService<RenderService>(*Window, Settings());
    }

    virtual RenderSettings Settings() const { return {}; }
    virtual bool UseGlEs() const { return false; }

    std::vector<Object*> Build(const std::string& json) {
        SceneBuilder builder(world, "render-test.scene");
        auto objects = builder.Build(nlohmann::json::parse(json), nullptr);
        engine::SceneBuilder::Activate(world, objects);
        return objects;
    }

    Picture Frame() {
        world.Step(1.0f / 60.0f);
        return Render->ReadPixels();
    }

    // Pixel centres lie at half coordinates: 10.5 reads column 10, and 11.2 reads column 11 (10.7
    // rounded). A point off the picture reads the nearest edge pixel.
    static glm::vec3 At(const Picture& p, glm::vec2 pixel) {
        const int x = std::clamp(static_cast<int>(std::lround(pixel.x - 0.5f)), 0, p.Width() - 1);
        const int y = std::clamp(static_cast<int>(std::lround(pixel.y - 0.5f)), 0, p.Height() - 1);
        return glm::vec3(p.At(x, y)) / 255.0f;
    }
    static float Luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    World world;
    SdlPlatform* Window = nullptr;
    RenderService* Render = nullptr;
};

}  // namespace engine
