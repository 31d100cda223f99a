#pragma once
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"

namespace engine {

// A world with a tween service, stepped at a fixed frame length that divides a second
// evenly, so tween times land on frames.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    TweenFixture() : Service(Scene.AddService<TweenService>()) {}

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Scene.Step(Frame);
    }
    // Runs whole frames covering `seconds` of game time.
    void Run(float seconds) { Steps(static_cast<int>(std::lround(seconds / Frame))); }

    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(d));
    }

    World Scene;
    TweenService& Service;
};

}  // namespace engine
