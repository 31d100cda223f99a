#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {

// A world stepped at a fixed frame, with the anim components registered for scene files.
class AnimFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    AnimFixture() { RegisterAnimComponents(); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Scene.Step(Frame);
    }

    Object& Load(const std::string& objectJson) {
        SceneBuilder builder(Scene, "anim_test.json");
        auto built = builder.Build(nlohmann::json::parse("[" + objectJson + "]"), nullptr);
        engine::SceneBuilder::Activate(Scene, built);
        return *built.front();
    }

    World Scene;
};

}  // namespace engine
