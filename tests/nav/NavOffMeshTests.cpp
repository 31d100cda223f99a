/*
 * Tests how path queries and SamplePosition treat points that are not on the mesh. Points within
 * reach must snap to the nearest walkable place, and points too far away must give Invalid or no
 * value. The tests share one fixture that bakes a floor with a pillar, and the expected positions
 * follow from its size and the agent radius.
 */
#include "NavPathChecks.h"

#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A 10 m x 10 m floor (top at y = 0) with a 2 m x 2 m pillar in the middle; search box 2 m each
// way. The 0.4 m agent radius plus up to a cell of rounding puts the walkable edge 0.4 to 0.5 m
// inside the floor's edge and outside the pillar.
class NavOffMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavBuildInput input;
        input.WalkableBoxes.push_back(NavBox::AxisAligned({0, -0.1f, 0}, {5, 0.1f, 5}));
        input.Obstacles.push_back(NavBox::AxisAligned({0, 1, 0}, {1, 1, 1}));
        const NavBakeResult result = _mesh.Bake(input);
        // A fatal failure in SetUp keeps the test body from running, so no test queries an unbaked
        // mesh.
        ASSERT_TRUE(result) << result.Error;
        // Taken from the settings that were baked, so the clearance test follows a changed
        // default.
        _radius = input.Agent.Radius;
    }

    NavMesh _mesh;
    float _radius = 0.0f;
};

struct SnapCase {
    const char* Name;
    glm::vec3 OffMesh;   // used as start and, separately, as end
    glm::vec3 Expected;  // where it lands on the mesh
    float Tolerance;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NavSnapTest : public NavOffMeshTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(NavSnapTest, NearbyStartOrEndIsSnappedOntoTheMesh) {
    const SnapCase& snap = GetParam();
    const glm::vec3 other(-3, 0, -3);

    const NavPath fromOff = _mesh.FindPath(snap.OffMesh, other);
    // Must stop the test on failure: an Invalid path has no corners, and front() and back() need
    // at least one.
    ASSERT_EQ(fromOff.Status, NavPathStatus::Complete);
    EXPECT_LT(glm::distance(fromOff.Corners.front(), snap.Expected), snap.Tolerance)
        << fromOff.Corners.front().x << ", " << fromOff.Corners.front().y << ", " << fromOff.Corners.front().z;
    EXPECT_LT(glm::distance(fromOff.Corners.back(), other), 0.06f);

    const NavPath toOff = _mesh.FindPath(other, snap.OffMesh);
    ASSERT_EQ(toOff.Status, NavPathStatus::Complete);
    EXPECT_LT(glm::distance(toOff.Corners.back(), snap.Expected), snap.Tolerance);

    // 3 m is more than any case needs; the farthest point, "Above", is 1.5 m from its landing
    // place.
    const std::optional<glm::vec3> sampled = _mesh.SamplePosition(snap.OffMesh, 3.0f);
    ASSERT_TRUE(sampled.has_value());
    EXPECT_LT(glm::distance(*sampled, snap.Expected), snap.Tolerance);
}

// The walkable edge lies 0.4 to 0.5 m in from x = 5, so 4.55 is the middle of that range. In the
// same way, 1.45 is the middle of the range outside the pillar's side at x = 1.
INSTANTIATE_TEST_SUITE_P(Near, NavSnapTest,
                         ::testing::Values(SnapCase{"Above", {3, 1.5f, 2}, {3, 0, 2}, 0.06f},
                                           SnapCase{"Below", {3, -1, 2}, {3, 0, 2}, 0.06f},
                                           SnapCase{"PastTheEdge", {6, 0, 2}, {4.55f, 0, 2}, 0.1f},
                                           SnapCase{"PastTheCorner", {5.5f, 0.5f, 5.5f}, {4.55f, 0, 4.55f}, 0.15f},
                                           // Inside the pillar: out to the side it is nearest to, the radius away.
                                           SnapCase{"InsideObstacle", {0.8f, 0.0f, 0.1f}, {1.45f, 0, 0.1f}, 0.1f}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FarCase {
    const char* Name;
    glm::vec3 Far;
};

class NavFarTest : public NavOffMeshTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(NavFarTest, FarStartOrEndGivesInvalidWithoutCorners) {
    const glm::vec3 onMesh(-3, 0, -3);
    const NavPath fromFar = _mesh.FindPath(GetParam().Far, onMesh);
    EXPECT_EQ(fromFar.Status, NavPathStatus::Invalid);
    EXPECT_TRUE(fromFar.Corners.empty());
    const NavPath toFar = _mesh.FindPath(onMesh, GetParam().Far);
    EXPECT_EQ(toFar.Status, NavPathStatus::Invalid);
    EXPECT_TRUE(toFar.Corners.empty());
    EXPECT_FALSE(_mesh.SamplePosition(GetParam().Far, 1.5f).has_value());
}

// The last case takes the outermost possible walkable edge, 4.6, and adds 2.2 m, which is just
// beyond the 2 m search box wherever the rounding puts the edge.
INSTANTIATE_TEST_SUITE_P(Far, NavFarTest,
                         ::testing::Values(FarCase{"Sideways", {12, 0, 0}}, FarCase{"HighAbove", {2, 10, 2}},
                                           FarCase{"DeepBelow", {2, -5, 2}},
                                           FarCase{"JustOutsideTheBox", {4.6f + 2.2f, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavOffMeshTest, SamplePositionHonoursMaxDistance) {
    // 1.4 m above the floor, and 0.7 to 0.8 m outside the walkable edge.
    EXPECT_FALSE(_mesh.SamplePosition({3, 1.4f, 3}, 1.0f).has_value());
    EXPECT_TRUE(_mesh.SamplePosition({3, 1.4f, 3}, 1.5f).has_value());
    // The edge is at least 0.7 m away, so 0.6 must fail, and at most 0.8 m away, so 0.9 must
    // succeed.
    EXPECT_FALSE(_mesh.SamplePosition({5.3f, 0, 0}, 0.6f).has_value());
    const std::optional<glm::vec3> edge = _mesh.SamplePosition({5.3f, 0, 0}, 0.9f);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(edge->x, 4.55f, 0.1f);
    // The point is on the mesh, so only the negative distance can make this fail.
    EXPECT_FALSE(_mesh.SamplePosition({3, 0, 3}, -1.0f).has_value());
}

TEST_F(NavOffMeshTest, SamplePositionNeverLandsInsideTheClearance) {
    const test::Polygon2 pillar = test::YawedRectangle({0, 1, 0}, {1, 1, 1}, 0);
    // Tries a 9 x 9 grid over the pillar's footprint. Steps of 0.25 are exact in floating point,
    // so the loop does reach 1.0.
    for (float x = -1.0f; x <= 1.0f; x += 0.25f) {
        for (float z = -1.0f; z <= 1.0f; z += 0.25f) {
            // Even from the pillar's centre the walkable edge is at most about 1.5 m away, so 2 m
            // must find a point.
            const std::optional<glm::vec3> sampled = _mesh.SamplePosition({x, 0, z}, 2.0f);
            ASSERT_TRUE(sampled.has_value()) << x << ", " << z;
            // Allows 5 cm of slack, so with a radius of 0.4 the point must be at least 0.35 m from
            // the pillar.
            EXPECT_GE(test::DistanceToPolygon({sampled->x, sampled->z}, pillar), _radius - 0.05f)
                << "from " << x << ", " << z;
        }
    }
}

}  // namespace
}  // namespace engine
