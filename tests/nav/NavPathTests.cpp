#include "NavPathChecks.h"

#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

using test::PathClearance;
using test::PathLength;
using test::Polygon2;
using test::YawedRectangle;

// Allowed shortfall of the carved clearance below the agent radius: the voxel grid and the outline
// simplification may each cost a fraction of a cell.
constexpr float ClearanceTolerance = 0.05f;

NavBox Floor(const glm::vec3& center, float halfX, float halfZ) {
    // Top face at center.y.
    return NavBox::AxisAligned(center - glm::vec3(0.0f, 0.1f, 0.0f), {halfX, 0.1f, halfZ});
}

class NavPathFixture : public ::testing::Test {
protected:
    void Bake() {
        const NavBakeResult result = _mesh.Bake(_input);
        ASSERT_TRUE(result) << result.Error;
    }

    NavBuildInput _input;
    NavMesh _mesh;
};

struct StraightCase {
    glm::vec3 Start;
    glm::vec3 End;
};

class NavStraightPathTest : public NavPathFixture, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(NavStraightPathTest, OpenFloorGivesTwoCornersAtStartAndEnd) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 10, 10));
    Bake();
    const NavPath path = _mesh.FindPath(GetParam().Start, GetParam().End);
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_EQ(path.Corners.size(), 2u);
    EXPECT_NEAR(glm::distance(path.Corners.front(), GetParam().Start), 0.0f, 0.06f);
    EXPECT_NEAR(glm::distance(path.Corners.back(), GetParam().End), 0.0f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(OpenFloor, NavStraightPathTest,
                         ::testing::Values(StraightCase{{-8, 0, 0}, {8, 0, 0}}, StraightCase{{0, 0, -8}, {0, 0, 8}},
                                           StraightCase{{-7, 0, -6}, {8, 0, 7.5f}},
                                           StraightCase{{3, 0, 3}, {3.5f, 0, 2.5f}}));

TEST_F(NavPathFixture, StartOnTheEndGivesOneCorner) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 5, 5));
    Bake();
    const NavPath path = _mesh.FindPath({1, 0, 2}, {1, 0, 2});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_EQ(path.Corners.size(), 1u);
    EXPECT_LT(glm::distance(path.Corners[0], glm::vec3(1, 0, 2)), 0.03f);
}

TEST_F(NavPathFixture, SearchBoxSizeDecidesWhatCountsAsNear) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 5, 5));
    const glm::vec3 raised(2, 1.2f, 0);  // 1.2 m above the floor
    Bake();
    EXPECT_EQ(_mesh.FindPath(raised, {-2, 0, 0}).Status, NavPathStatus::Complete);

    _input.Agent.SearchHalfExtents = {0.5f, 1.0f, 0.5f};
    Bake();
    EXPECT_EQ(_mesh.FindPath(raised, {-2, 0, 0}).Status, NavPathStatus::Invalid);
    EXPECT_EQ(_mesh.FindPath({2, 0.9f, 0}, {-2, 0, 0}).Status, NavPathStatus::Complete);
}

struct ObstacleCase {
    const char* Name;
    glm::vec3 HalfExtents;
    float YawDegrees;
};

class NavAroundObstacleTest : public NavPathFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(NavAroundObstacleTest, CornersAndSegmentsKeepTheAgentRadiusClear) {
    const ObstacleCase& obstacle = GetParam();
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 10, 10));
    _input.Obstacles.push_back(NavBox::Yawed({0, 1, 0}, obstacle.HalfExtents, obstacle.YawDegrees));
    Bake();
    const std::vector<Polygon2> footprints = {YawedRectangle({0, 1, 0}, obstacle.HalfExtents, obstacle.YawDegrees)};

    // Straight through the obstacle in several directions.
    const glm::vec3 ends[][2] = {{{-8, 0, 0.3f}, {8, 0, -0.2f}},
                                 {{0.2f, 0, -8}, {-0.1f, 0, 8}},
                                 {{-7, 0, -7}, {7, 0, 7}},
                                 {{7, 0, -6}, {-6, 0, 7}}};
    for (const auto& end : ends) {
        const NavPath path = _mesh.FindPath(end[0], end[1]);
        ASSERT_EQ(path.Status, NavPathStatus::Complete);
        ASSERT_GE(path.Corners.size(), 3u) << "the path has to turn around the obstacle";
        EXPECT_NEAR(glm::distance(path.Corners.back(), end[1]), 0.0f, 0.06f);
        const float clearance = PathClearance(path, footprints);
        EXPECT_GE(clearance, _input.Agent.Radius - ClearanceTolerance);
        // Hugging the obstacle, not giving it a wide berth.
        EXPECT_LE(clearance, _input.Agent.Radius + _input.Agent.CellSize + ClearanceTolerance);
        // Around, not a wide detour: within the straight length plus the obstacle's perimeter.
        const float perimeter = 4.0f * (obstacle.HalfExtents.x + obstacle.HalfExtents.z);
        EXPECT_LT(PathLength(path), glm::distance(end[0], end[1]) + perimeter);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavAroundObstacleTest,
                         ::testing::Values(ObstacleCase{"Square", {1, 1, 1}, 0},
                                           ObstacleCase{"WideBar", {3, 1, 0.3f}, 0},
                                           ObstacleCase{"TurnedBar", {3, 1, 0.3f}, 30},
                                           ObstacleCase{"DiamondSquare", {1.5f, 1, 1.5f}, 45},
                                           ObstacleCase{"LongTurnedBar", {4, 1, 0.5f}, -65}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavPathFixture, TransformMatrixCarvesLikeTheSameYaw) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 10, 10));
    const glm::mat4 turned =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), glm::radians(30.0f), glm::vec3(0, 1, 0));
    // Scale lives in the matrix here: a unit half extent stretched to 3 x 0.3.
    _input.Obstacles.push_back(NavBox::FromTransform(glm::scale(turned, glm::vec3(3, 1, 0.3f)), {1, 1, 1}));
    Bake();
    const std::vector<Polygon2> footprints = {YawedRectangle({0, 1, 0}, {3, 1, 0.3f}, 30)};
    const NavPath path = _mesh.FindPath({-1, 0, -6}, {1, 0, 6});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_GE(PathClearance(path, footprints), _input.Agent.Radius - ClearanceTolerance);
}

TEST_F(NavPathFixture, ObstacleAboveHeadroomDoesNotBlock) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 10, 10));
    // A sign hanging from 2.5 m: the 1.8 m agent walks under it.
    _input.Obstacles.push_back(NavBox::AxisAligned({0, 3, 0}, {2, 0.5f, 2}));
    Bake();
    const NavPath path = _mesh.FindPath({-6, 0, 0}, {6, 0, 0});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_EQ(path.Corners.size(), 2u);
}

struct GapCase {
    float Gap;
    bool PassesThrough;
};

class NavGapTest : public NavPathFixture, public ::testing::WithParamInterface<GapCase> {};

TEST_P(NavGapTest, AgentUsesAGapOnlyWhenItFits) {
    // A wall across the floor at z = 0 with one gap centred on x = 0; the floor goes around the
    // wall's ends at x = +-9, so the path is complete either way.
    const float gap = GetParam().Gap;
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 12, 6));
    const float halfWall = (18.0f - gap) / 4.0f;
    const glm::vec3 left(-gap / 2 - halfWall, 1, 0);
    const glm::vec3 right(gap / 2 + halfWall, 1, 0);
    _input.Obstacles.push_back(NavBox::AxisAligned(left, {halfWall, 1, 0.2f}));
    _input.Obstacles.push_back(NavBox::AxisAligned(right, {halfWall, 1, 0.2f}));
    Bake();
    const std::vector<Polygon2> footprints = {YawedRectangle(left, {halfWall, 1, 0.2f}, 0),
                                              YawedRectangle(right, {halfWall, 1, 0.2f}, 0)};

    const NavPath path = _mesh.FindPath({0, 0, -4}, {0, 0, 4});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_GE(PathClearance(path, footprints), _input.Agent.Radius - ClearanceTolerance);
    const float widest = std::max(std::abs(path.Corners[1].x), std::abs(path.Corners[path.Corners.size() - 2].x));
    if (GetParam().PassesThrough) {
        EXPECT_EQ(path.Corners.size(), 2u);
    } else {
        EXPECT_GT(widest, 9.0f) << "the path must go around the wall's end";
    }
}

// The agent (radius 0.4) needs a gap wider than 0.8 m plus a cell of rounding.
INSTANTIATE_TEST_SUITE_P(Gaps, NavGapTest,
                         ::testing::Values(GapCase{0.5f, false}, GapCase{0.7f, false}, GapCase{1.2f, true},
                                           GapCase{2.0f, true}));

TEST_F(NavPathFixture, UnreachableIslandGivesPartialPathToTheClosestPoint) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 5, 5));
    _input.WalkableBoxes.push_back(Floor({8, 0, 0}, 1.5f, 1.5f));  // 1.5 m of void in between
    Bake();
    const glm::vec3 target(8, 0, 0);
    ASSERT_TRUE(_mesh.SamplePosition(target, 0.1f).has_value()) << "the island must be on the mesh";

    const NavPath path = _mesh.FindPath({-3, 0, 1}, target);
    ASSERT_EQ(path.Status, NavPathStatus::Partial);
    ASSERT_GE(path.Corners.size(), 2u);
    const glm::vec3 last = path.Corners.back();
    // The main floor's walkable edge is a radius (plus up to a cell) inside x = 5; the closest
    // point to (8, 0, 0) is there.
    EXPECT_NEAR(last.x, 5.0f - _input.Agent.Radius - 0.05f, 0.1f);
    EXPECT_NEAR(last.z, 0.0f, 0.15f);
    EXPECT_NEAR(last.y, 0.0f, 0.1f);

    // From the island itself the same target is reachable.
    const NavPath local = _mesh.FindPath({7.5f, 0, 0.5f}, target);
    EXPECT_EQ(local.Status, NavPathStatus::Complete);
}

TEST_F(NavPathFixture, IslandWalledOffByObstaclesIsPartial) {
    _input.WalkableBoxes.push_back(Floor({0, 0, 0}, 10, 10));
    // A closed ring of four walls around (5, 5).
    _input.Obstacles = {NavBox::AxisAligned({5, 1, 2}, {3, 1, 0.2f}), NavBox::AxisAligned({5, 1, 8}, {3, 1, 0.2f}),
                        NavBox::AxisAligned({2, 1, 5}, {0.2f, 1, 3}), NavBox::AxisAligned({8, 1, 5}, {0.2f, 1, 3})};
    Bake();
    const NavPath path = _mesh.FindPath({-5, 0, -5}, {5, 0, 5});
    ASSERT_EQ(path.Status, NavPathStatus::Partial);
    // It stops outside the ring (outer edges at 1.8 and 8.2), a radius and a bit from a wall's
    // middle: 3.2 m + 0.4 m + up to a cell from the target.
    const glm::vec3 last = path.Corners.back();
    const bool outsideRing = last.x < 1.8f || last.x > 8.2f || last.z < 1.8f || last.z > 8.2f;
    EXPECT_TRUE(outsideRing) << last.x << ", " << last.z;
    EXPECT_NEAR(glm::distance(glm::vec2(last.x, last.z), glm::vec2(5, 5)), 3.65f, 0.12f);
}

struct StepCase {
    const char* Name;
    float Rise;  // height of the upper floor
    float Run;   // length of the ramp leading to it; 0 for a plain step
    bool Reachable;
};

class NavClimbTest : public NavPathFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NavClimbTest, SlopeAndStepLimitsDecideReachability) {
    const StepCase& step = GetParam();
    const float rampEnd = step.Run;
    _input.WalkableBoxes.push_back(Floor({-5, 0, 0}, 5, 3));                   // x in [-10, 0]
    _input.WalkableBoxes.push_back(Floor({rampEnd + 5, step.Rise, 0}, 5, 3));  // upper floor
    if (step.Run > 0.0f) {
        NavTriangleMesh ramp;
        ramp.Vertices = {{0, 0, -3}, {0, 0, 3}, {rampEnd, step.Rise, 3}, {rampEnd, step.Rise, -3}};
        ramp.Indices = {0, 1, 2, 0, 2, 3};
        _input.Meshes.push_back(ramp);
    }
    Bake();
    const glm::vec3 upper(rampEnd + 6, step.Rise, 0);
    ASSERT_TRUE(_mesh.SamplePosition(upper, 0.2f).has_value());
    const NavPath path = _mesh.FindPath({-6, 0, 0}, upper);
    EXPECT_EQ(path.Status, step.Reachable ? NavPathStatus::Complete : NavPathStatus::Partial);
    if (step.Reachable) {
        EXPECT_NEAR(path.Corners.back().y, step.Rise, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, NavClimbTest,
                         ::testing::Values(StepCase{"LowStep", 0.2f, 0, true}, StepCase{"HighStep", 0.6f, 0, false},
                                           StepCase{"GentleRamp", 1.5f, 4, true},      // 20.6 degrees
                                           StepCase{"SteepRamp", 2.5f, 1.5f, false}),  // 59 degrees
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine
