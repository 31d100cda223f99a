/*
 * Checks how CameraBlend moves a camera to an active CameraShot and back again. The scene holds
 * both objects, with the shot switched off, and each test turns it on and off while stepping fixed
 * frames. The tests' own SetPosition calls play the part of the driver that places the camera.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/CameraBlend.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A main camera with a blend, a look shot somewhere else (off) and a driver that moves
// the camera every frame the way a follow camera would.
class CameraBlendTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        SceneBuilder builder(world, "blend.json");
        auto objects = builder.Build(nlohmann::json::parse(R"([
          {"name": "Cam", "position": [0, 10, -8], "rotation": [50, 0, 0],
           "components": [{"type": "Camera", "Main": true}, {"type": "CameraBlend", "BlendSeconds": 0.5}]},
          {"name": "Shot", "active": false, "position": [6, 12, 4], "rotation": [60, 30, 0],
           "components": [{"type": "CameraShot"}]}])"),
                                     nullptr);
        engine::SceneBuilder::Activate(world, objects);
        cam = world.FindObject("Cam");
        shot = world.FindObject("Shot");
        // Kept because the blend overwrites the camera's rotation during a shot.
        restRotation = cam->Rotation();
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. As a float, Frame is slightly above 1/60, so
        // 0.25 / Frame is just under 15 and plain truncation would run only 14 frames.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) world.Step(Frame);
    }
    World world;
    Object* cam = nullptr;
    Object* shot = nullptr;
    glm::quat restRotation;
};

// The angle in degrees of the rotation that leads from a to b.
float Angle(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST_F(CameraBlendTest, GlidesToAShotHoldsItAndGlidesBack) {
    Run(0.1);
    shot->SetActive(true);
    // Half of the 0.5 s blend. The camera started about 13.6 m from the shot, so it has to be more
    // than 1 m away from both ends.
    Run(0.25);
    const float halfway = glm::distance(cam->Position(), shot->Position());
    EXPECT_GT(halfway, 1.0f) << "a glide, not a cut";
    EXPECT_LT(halfway, glm::distance(glm::vec3(0, 10, -8), shot->Position()) - 1.0f);
    Run(0.5);
    EXPECT_LT(glm::distance(cam->Position(), shot->Position()), 1e-3f);
    EXPECT_LT(Angle(cam->Rotation(), shot->Rotation()), 0.1f);
    EXPECT_FLOAT_EQ(world.FindObject("Cam")->GetComponent<CameraBlend>()->Weight(), 1.0f);

    shot->SetActive(false);
    // Longer than the blend time, so the way back is complete. Nothing else moves the camera here,
    // so the blend itself must bring back the old pose.
    Run(0.6);
    EXPECT_LT(glm::distance(cam->Position(), glm::vec3(0, 10, -8)), 1e-3f);
    EXPECT_LT(Angle(cam->Rotation(), restRotation), 0.1f);
}

TEST_F(CameraBlendTest, AtRestTheDriversPositionStandsAndDuringTheGlideItIsWhereItGlidesFrom) {
    cam->SetPosition({3, 10, -5});
    Run(0.1);
    EXPECT_EQ(cam->Position(), glm::vec3(3, 10, -5));
    shot->SetActive(true);
    Run(1.0);
    shot->SetActive(false);
    // The driver keeps putting the camera at its follow point while it glides back.
    for (int i = 0; i < 40; ++i) {
        // Set before every Step, since the glide ends at the driver's latest position and not at
        // the (3, 10, -5) it had before the shot. 40 frames are about 0.67 s, more than the 0.5 s
        // blend.
        cam->SetPosition({-2, 10, -6});
        world.Step(Frame);
    }
    cam->SetPosition({-2, 10, -6});
    world.Step(Frame);
    EXPECT_LT(glm::distance(cam->Position(), glm::vec3(-2, 10, -6)), 1e-3f);
}

}  // namespace
}  // namespace engine
