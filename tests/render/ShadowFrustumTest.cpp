/*
 * Checks decisions about the camera's view and the sun's shadow map: the projection that fits the
 * map around a focus point, the point the camera is taken to look at, and which spheres or shadow
 * casters can be left out. The projection tests are plain maths that build a matrix and push world
 * points through Project. The culling tests share a fixture that puts a Camera into a World and
 * build a Frustum from its view projection; the last one hands that Frustum to the MeshBatcher.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowFrustum.h"

namespace engine {
namespace {

// Divides by w, so the result is in normalized units: the map covers -1 to 1 in x, y and depth,
// and its middle is 0.
glm::vec3 Project(const glm::mat4& m, glm::vec3 p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

// About 56 degrees below the horizon and slanting in both x and z, so the map's axes do not line
// up with the world's.
const glm::vec3 Down45 = glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));

TEST(ShadowFrustum, CoversTheSquareAroundTheFocus) {
    // Away from the origin, so a projection that ignored the focus would fail.
    const glm::vec3 focus{5, 0, 7};
    const glm::mat4 m = ShadowFrustum::Compute(Down45, focus, 10.0f, 2048);
    const glm::vec3 centre = Project(m, focus);
    // The centre may be a little off, because the map moves in whole texels: 0.01 is about 10
    // texels of 2048.
    EXPECT_NEAR(centre.x, 0.0f, 0.01f);
    EXPECT_NEAR(centre.y, 0.0f, 0.01f);
    // These points are at most 9 m from the focus, inside the radius of 10, so they must fit
    // however the light turns the square. The raised one checks that height counts too.
    for (glm::vec3 offset : {glm::vec3(6, 0, 6), glm::vec3(-6, 0, 6), glm::vec3(6, 3, -6), glm::vec3(-6, 0, -6)}) {
        const glm::vec3 p = Project(m, focus + offset);
        EXPECT_LT(std::abs(p.x), 1.0f);
        EXPECT_LT(std::abs(p.y), 1.0f);
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
    }
    // Well outside the square falls outside the map.
    EXPECT_GT(std::abs(Project(m, focus + glm::vec3(40, 0, 0)).x) + std::abs(Project(m, focus + glm::vec3(40, 0, 0)).y),
              1.0f);
}

TEST(ShadowFrustum, CloserToTheLightIsShallower) {
    const glm::mat4 m = ShadowFrustum::Compute(Down45, {0, 0, 0}, 10.0f, 1024);
    // Minus the light's direction leads towards the light: a point 3 m up that line must have the
    // smaller depth, or casters would not hide what lies behind them.
    EXPECT_LT(Project(m, -Down45 * 3.0f).z, Project(m, {0, 0, 0}).z);
}

// If the map slid by fractions of a texel as the camera moves, shadow edges would shimmer. A texel
// here is 20 m / 1024, about 2 cm, so a focus move of 4 mm may shift the map by one texel or none,
// but by nothing between.
TEST(ShadowFrustum, SmallCameraMovesShiftByWholeTexels) {
    const int resolution = 1024;
    const float radius = 10.0f;
    const glm::mat4 a = ShadowFrustum::Compute(Down45, {0, 0, 0}, radius, resolution);
    const glm::mat4 b = ShadowFrustum::Compute(Down45, {0.0037f, 0, 0.0011f}, radius, resolution);
    // A fixed world point moves on the map by a whole number of texels (or not at all).
    const glm::vec3 pa = Project(a, {1, 0, 1}), pb = Project(b, {1, 0, 1});
    // The map is 2 units wide for 1024 texels, so half the resolution turns units into texels: a
    // shift of 2/1024 is one texel.
    const float texels = (pb.x - pa.x) * resolution / 2.0f;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
    const float texelsY = (pb.y - pa.y) * resolution / 2.0f;
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
}

// Straight down is parallel to the usual up vector, where a look-at matrix has no side axis and
// its normalisation gives NaN; hence the check for finite values before the range.
TEST(ShadowFrustum, StraightDownLightStillWorks) {
    const glm::mat4 m = ShadowFrustum::Compute({0, -1, 0}, {0, 0, 0}, 5.0f, 512);
    const glm::vec3 p = Project(m, {2, 0, 2});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_LT(std::abs(p.x), 1.0f);
}

// Forward need not have unit length: DownAt45 passes {0, -1, 1} as it is.
struct FocusCase {
    const char* Name;
    glm::vec3 Position;
    glm::vec3 Forward;
    glm::vec3 Expected;
};

class ShadowFocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ShadowFocusTest, FindsWhereTheCameraLooks) {
    const glm::vec3 f = ShadowFrustum::FocusOf(GetParam().Position, GetParam().Forward, 20.0f);
    EXPECT_NEAR(glm::distance(f, GetParam().Expected), 0.0f, 1e-4f);
}

// With a reach of 20 m, DownAt45 meets the ground after 14.1 m and gets that very point.
// FarGroundIsClamped would meet it only 100 m ahead, so it stops 20 m along the ray.
// LevelLooksAhead never meets it and gets half the reach, 10 m.
INSTANTIATE_TEST_SUITE_P(Cameras, ShadowFocusTest,
                         ::testing::Values(FocusCase{"DownAt45", {0, 10, -10}, {0, -1, 1}, {0, 0, 0}},
                                           FocusCase{
                                               "FarGroundIsClamped",
                                               {0, 10, 0},
                                               {0, -0.1f, 1},
                                               glm::vec3(0, 10, 0) + glm::normalize(glm::vec3(0, -0.1f, 1)) * 20.0f},
                                           FocusCase{"LevelLooksAhead", {0, 2, 0}, {0, 0, 1}, {0, 2, 10}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshBatch.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class FrustumTest : public ::testing::Test {
protected:
    FrustumTest() {
        Object& o = world.CreateObject("Camera");
        camera = &o.AddComponent<Camera>();
        // There is no window to give the camera a shape, so the 9:16 the cases count on is set by
        // hand.
        camera->SetViewportSize({540, 960});
    }
    World world;
    Camera* camera = nullptr;
};

struct CullCase {
    const char* Name;
    glm::vec3 Centre;
    float Radius;
    bool Visible;
};

// FrustumTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FrustumCullTest : public FrustumTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(FrustumCullTest, KeepsWhatTouchesTheView) {
    // Spheres are measured against the side planes: StraddlesTheRightEdge has its centre 0.55 m
    // past the edge at 3.25 m, but its radius of 1 m reaches back in.
    const Frustum view(camera->ViewProjection());
    EXPECT_EQ(view.Intersects(GetParam().Centre, GetParam().Radius), GetParam().Visible);
}

// Camera at the origin looking along +Z, 60 degrees high, 9:16: at 10 m the view is
// about 5.77 m high and 3.25 m wide each side of the axis.
INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumCullTest,
    ::testing::Values(CullCase{"Ahead", {0, 0, 10}, 0.5f, true}, CullCase{"Behind", {0, 0, -5}, 1.0f, false},
                      CullCase{"BehindButLarge", {0, 0, -1}, 2.0f, true}, CullCase{"FarLeft", {-8, 0, 10}, 1.0f, false},
                      CullCase{"StraddlesTheRightEdge", {3.8f, 0, 10}, 1.0f, true},
                      CullCase{"Above", {0, 9, 10}, 1.0f, false}, CullCase{"BeyondFar", {0, 0, 1200}, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ReachCase {
    const char* Name;
    glm::vec3 Centre;
    glm::vec3 Light;
    bool Reaches;
};

class ShadowReachTest : public FrustumTest, public ::testing::WithParamInterface<ReachCase> {};

// Keeping a caster too many only costs drawing time, while dropping one too many makes a visible
// shadow vanish.
TEST_P(ShadowReachTest, KeepsCastersWhoseShadowTheCameraSees) {
    const Frustum view(camera->ViewProjection());
    EXPECT_EQ(ShadowFrustum::ShadowCanReach(GetParam().Centre, 0.5f, GetParam().Light, view), GetParam().Reaches);
}

// The camera of FrustumCullTest; the floor at y = 0 runs through the middle of its view.
const glm::vec3 TowardsView = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
// SideOfTheViewShadowIntoIt drops 6 m and so drifts from x = -9 to -3, inside the 3.25 m half
// width. FarToTheSide drifts along z only and stays at x = -9. The negated reflection is (0, -1,
// -1) before scaling: down and backwards. A level light never brings the shadow to the floor, and
// such a caster is kept even 30 m behind the camera.
INSTANTIATE_TEST_SUITE_P(
    Casters, ShadowReachTest,
    ::testing::Values(ReachCase{"InView", {0, 0.5f, 10}, TowardsView, true},
                      // Behind the camera, but tall: its shadow lands 4.5 m ahead.
                      ReachCase{"BehindWithShadowAhead", {0, 8, -4}, TowardsView, true},
                      ReachCase{"BehindWithShadowBehind", {0, 8, -4}, -glm::reflect(TowardsView, {0, 1, 0}), false},
                      ReachCase{"FarToTheSide", {-9, 1, 10}, TowardsView, false},
                      ReachCase{"SideOfTheViewShadowIntoIt", {-9, 6, 10}, glm::normalize(glm::vec3(1, -1, 0)), true},
                      ReachCase{"LightFromTheSide", {0, 1, -30}, glm::vec3(1, 0, 0), true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrustumTest, BatcherLeavesOutWhatIsNotSeen) {
    DrawItem seen, unseen;
    seen.Instance.Model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10));
    unseen.Instance.Model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10));
    // Bounds follow from the model matrix, so they are computed after it is set; culling depends
    // on them.
    seen.ComputeBounds();
    unseen.ComputeBounds();
    // Half the diagonal of a unit box: sqrt(3) / 2.
    EXPECT_NEAR(seen.Radius, 0.866f, 1e-3f);
    const std::vector<DrawItem> items{seen, unseen};
    const Frustum view(camera->ViewProjection());
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    MeshBatcher::ForColour(items, instances, batches, &view);
    EXPECT_EQ(instances.size(), 1u);
    // Still one instance, though the same vector is passed again: each call starts the list anew.
    MeshBatcher::ForShadow(items, instances, batches, &view);
    EXPECT_EQ(instances.size(), 1u);
    // Without a view nothing is culled, so the item behind the camera counts too.
    MeshBatcher::ForColour(items, instances, batches);
    EXPECT_EQ(instances.size(), 2u);
}

}  // namespace
}  // namespace engine
