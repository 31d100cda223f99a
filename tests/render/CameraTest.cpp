/*
 * Checks the camera's conversions between world and screen, where its viewport size comes from,
 * and which camera counts as the main one. World space is left-handed with +Z forward, and screen
 * points are pixels from the top-left with the depth along the view axis as z. Most tests get
 * their cameras from MakeCamera, which fixes the viewport at 540x960, so no platform is needed.
 * The two viewport tests create a bare camera instead, to see the fallbacks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformService.h"
#include "engine/render/Camera.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The euler angles are in degrees. The world owns the object and its camera, so the returned
    // reference must not outlive the fixture.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
        Object& o = world.CreateObject("Camera");
        o.SetPosition(position);
        o.SetRotation(EulerToQuat(euler));
        Camera& c = o.AddComponent<Camera>();
        c.SetViewportSize({540, 960});
        return c;
    }
    World world;
};

struct ProjectionCase {
    const char* Name;
    glm::vec3 World;
    glm::vec3 Screen;  // pixels from the top-left, then depth
};

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

// A camera at the origin looking along +Z, 60 degrees high, 540x960 pixels.
TEST_P(CameraProjectionTest, WorldToScreenPointFollowsTheLeftHandedAxes) {
    Camera& camera = MakeCamera({0, 0, 0});
    const glm::vec3 s = camera.WorldToScreenPoint(GetParam().World);
    EXPECT_NEAR(s.x, GetParam().Screen.x, 0.05f);
    EXPECT_NEAR(s.y, GetParam().Screen.y, 0.05f);
    EXPECT_NEAR(s.z, GetParam().Screen.z, 1e-4f);
}

// Half of the 60 degree view is 30 degrees, so 10 m ahead the view reaches 10 * tan(30) = 5.77 m
// up. Across, the 540:960 aspect narrows that to about 3.25 m.
const float HalfHeight = 10.0f * std::tan(glm::radians(30.0f));  // at 10 m
const float HalfWidth = HalfHeight * 540.0f / 960.0f;

// The centre is pixel (270, 480). Half of the half-width and half-height to the lower right adds
// 135 and 240, giving (405, 720). A point HalfWidth to the right touches the edge at 10 m, but at
// 20 m it is only half as far out, again x = 405.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjectionTest,
    ::testing::Values(ProjectionCase{"Centre", {0, 0, 10}, {270, 480, 10}},
                      ProjectionCase{"RightEdge", {HalfWidth, 0, 10}, {540, 480, 10}},
                      ProjectionCase{"LeftEdge", {-HalfWidth, 0, 10}, {0, 480, 10}},
                      ProjectionCase{"TopEdge", {0, HalfHeight, 10}, {270, 0, 10}},
                      ProjectionCase{"BottomRightQuarter", {HalfWidth / 2, -HalfHeight / 2, 10}, {405, 720, 10}},
                      ProjectionCase{"FartherIsCloserToCentre", {HalfWidth, 0, 20}, {405, 480, 20}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sign lets callers tell such points apart, because x and y alone do not show that a point
// lies behind the view.
TEST_F(CameraTest, DepthIsNegativeBehindTheCamera) {
    Camera& camera = MakeCamera({0, 0, 0});
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -5}).z, -5.0f, 1e-4f);
}

TEST_F(CameraTest, TiltedCameraCentresWhatItLooksAt) {
    // 45 degrees down from (0, 10, -10) looks straight at the origin.
    Camera& camera = MakeCamera({0, 10, -10}, {45, 0, 0});
    const glm::vec3 s = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 270.0f, 0.05f);
    EXPECT_NEAR(s.y, 480.0f, 0.05f);
    // The origin is 10 m below and 10 m ahead, so along the view axis it is sqrt(100 + 100) =
    // 14.14 m away.
    EXPECT_NEAR(s.z, std::sqrt(200.0f), 1e-3f);
    // Nearer ground is lower on the screen, ground to +X is to the right.
    EXPECT_GT(camera.WorldToScreenPoint({0, 0, -3}).y, 480.0f);
    EXPECT_GT(camera.WorldToScreenPoint({2, 0, 0}).x, 270.0f);
}

TEST_F(CameraTest, YawedCameraKeepsItsOwnRightOnScreenRight) {
    // Turned to look along +X, the camera's right is -Z.
    Camera& camera = MakeCamera({0, 0, 0}, {0, 90, 0});
    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -1}).x, 270.0f);
    EXPECT_LT(camera.WorldToScreenPoint({10, 0, 1}).x, 270.0f);
}

// A round trip for a camera both tilted and turned. Every point along the ray has to project back
// to its pixel, so a near and a far distance are tried, and the pixels include the very corner.
TEST_F(CameraTest, ScreenPointToRayPassesBackThroughThePixel) {
    Camera& camera = MakeCamera({3, 8, -6}, {40, -20, 0});
    for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(270, 480), glm::vec2(500, 100), glm::vec2(13, 900)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        for (float distance : {1.0f, 25.0f}) {
            const glm::vec3 s = camera.WorldToScreenPoint(ray.At(distance));
            EXPECT_NEAR(s.x, pixel.x, 0.05f);
            EXPECT_NEAR(s.y, pixel.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxis) {
    Camera& camera = MakeCamera({1, 2, 3}, {30, 60, 0});
    const Ray ray = camera.ScreenPointToRay({270, 480});
    const glm::vec3 forward = camera.Owner().Forward();
    EXPECT_NEAR(glm::dot(ray.Direction, forward), 1.0f, 1e-5f);
    // It starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.Origin - camera.Owner().Position(), forward), camera.Near, 1e-4f);
}

// Three steps: the platform's size applies first, an explicit size overrides it, and clearing that
// size brings the platform's back.
TEST_F(CameraTest, ViewportComesFromThePlatformUnlessSet) {
    world.AddService<PlatformService>(std::make_unique<HeadlessPlatform>(glm::ivec2(720, 1280)));
    Object& o = world.CreateObject("Camera");
    Camera& camera = o.AddComponent<Camera>();
    EXPECT_EQ(camera.ViewportSize(), glm::ivec2(720, 1280));
    // The projection uses the same size: the middle of a 720 pixel width is 360.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 10}).x, 360.0f, 0.05f);
    camera.SetViewportSize({100, 200});
    EXPECT_EQ(camera.ViewportSize(), glm::ivec2(100, 200));
    camera.ClearViewportSize();
    EXPECT_EQ(camera.ViewportSize(), glm::ivec2(720, 1280));
}

TEST_F(CameraTest, ViewportDefaultsToPortraitWithoutPlatform) {
    Object& o = world.CreateObject("Camera");
    EXPECT_EQ(o.AddComponent<Camera>().ViewportSize(), glm::ivec2(540, 960));
}

// Flagged and Enabled describe the same cameras by index in creation order, so they must have
// equal length.
struct MainCase {
    const char* Name;
    std::vector<bool> Flagged;
    std::vector<bool> Enabled;
    int Expected;  // index, -1 for none
};

class MainCameraTest : public CameraTest, public ::testing::WithParamInterface<MainCase> {};

// An enabled camera with Main set wins; without one, the earliest created enabled camera is used.
// If none is enabled the result is null.
TEST_P(MainCameraTest, PicksTheFlaggedOneElseTheFirstEnabled) {
    std::vector<Camera*> cameras;
    for (std::size_t i = 0; i < GetParam().Flagged.size(); ++i) {
        Camera& c = MakeCamera({0, 0, 0});
        c.Main = GetParam().Flagged[i];
        c.SetEnabled(GetParam().Enabled[i]);
        cameras.push_back(&c);
    }
    Camera* expected = GetParam().Expected < 0 ? nullptr : cameras[GetParam().Expected];
    EXPECT_EQ(Camera::FindMain(world), expected);
}

// Being flagged does not help a disabled camera: it is passed over for an unflagged enabled one,
// and alone it gives no main camera.
INSTANTIATE_TEST_SUITE_P(Choices, MainCameraTest,
                         ::testing::Values(MainCase{"None", {}, {}, -1},
                                           MainCase{"FirstWhenNoneFlagged", {false, false}, {true, true}, 0},
                                           MainCase{"FlaggedWins", {false, true}, {true, true}, 1},
                                           MainCase{"DisabledFlaggedIsSkipped", {false, true}, {true, false}, 0},
                                           MainCase{"DisabledFirstIsSkipped", {false, false}, {false, true}, 1},
                                           MainCase{"AllDisabled", {true}, {false}, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine
