/*
 * Checks that NavMesh::Bake refuses bad input with a message naming the fault and leaves the mesh
 * empty, and that good meshes can be replaced, cleared and moved. Each bad case starts from
 * OpenFloor, which its Spoil function damages in place, and one shared test body bakes a good mesh
 * and then the damaged input. The floor is already walkable box 0, which shifts the box numbers in
 * messages and means a case about having no surface must remove or cover it.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace engine {
namespace {

// NavBox takes a centre and half extents, so this is a 10 m x 10 m slab with its top at y = 0.
NavBuildInput OpenFloor() {
    NavBuildInput input;
    input.WalkableBoxes.push_back(NavBox::AxisAligned({0.0f, -0.1f, 0.0f}, {5.0f, 0.1f, 5.0f}));
    return input;
}

// Name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores. MessagePart is matched as a substring.
struct BadInputCase {
    const char* Name;
    std::function<void(NavBuildInput&)> Spoil;
    const char* MessagePart;  // the message must name what is wrong
};

class NavBakeErrorTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavBakeErrorTest, FailsWithMessageAndLeavesMeshEmpty) {
    const BadInputCase& badCase = GetParam();
    NavBuildInput input = OpenFloor();
    badCase.Spoil(input);

    NavMesh mesh;
    // A good mesh first, so the test also shows that a failed bake does not keep the old one.
    ASSERT_TRUE(mesh.Bake(OpenFloor()));
    ASSERT_TRUE(mesh.IsBaked());

    const NavBakeResult result = mesh.Bake(input);
    EXPECT_FALSE(result.Ok);
    // The conversion to bool is checked as well as Ok, since callers may test the result either
    // way.
    EXPECT_FALSE(static_cast<bool>(result));
    EXPECT_NE(result.Error.find("navigation bake: "), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(badCase.MessagePart), std::string::npos) << result.Error;
    EXPECT_FALSE(mesh.IsBaked());
    EXPECT_EQ(mesh.PolygonCount(), 0);
    // This path and the sample below would both succeed on the open floor baked first, so failure
    // here shows that none of it still answers.
    const NavPath path = mesh.FindPath({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(path.Status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.Corners.empty());
    EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f).has_value());
}

// At namespace scope, so the lambdas below can use it without a capture.
const float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    BadInputs, NavBakeErrorTest,
    ::testing::Values(
        BadInputCase{"Empty", [](NavBuildInput& in) { in = NavBuildInput(); }, "no walkable surfaces"},
        BadInputCase{"OnlyObstacles",
                     [](NavBuildInput& in) {
                         // With the floor left in, the bake would still have a surface. An
                         // obstacle does not count as one.
                         in.WalkableBoxes.clear();
                         in.Obstacles.push_back(NavBox::AxisAligned({0, 1, 0}, {1, 1, 1}));
                     },
                     "no walkable surfaces"},
        BadInputCase{"EmptyMesh",
                     [](NavBuildInput& in) {
                         in.WalkableBoxes.clear();
                         // A mesh is present but holds no vertices or indices, which has its own
                         // message, apart from having no surfaces at all.
                         in.Meshes.emplace_back();
                     },
                     "every mesh is empty"},
        BadInputCase{"IndexCountNotTriangles",
                     [](NavBuildInput& in) {
                         // Three vertices but only two indices, so the last triangle is
                         // incomplete.
                         in.Meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}});
                     },
                     "mesh 0: index count 2 is not a multiple of 3"},
        BadInputCase{"IndexOutOfRange",
                     [](NavBuildInput& in) {
                         // Mesh 0 is valid, so the message must name mesh 1 and not just the first
                         // mesh.
                         in.Meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}});
                         // The index at position 2 is 3, while three vertices allow only 0 to 2.
                         in.Meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}});
                     },
                     "mesh 1: index 2 is 3, out of range for 3 vertices"},
        BadInputCase{"NonFiniteVertex",
                     [](NavBuildInput& in) {
                         // The index list is valid, which leaves the NaN height of vertex 1 as the
                         // only fault.
                         in.Meshes.push_back({{{0, 0, 0}, {1, NaN, 0}, {0, 0, 1}}, {0, 2, 1}});
                     },
                     "mesh 0: vertex 1 is not finite"},
        BadInputCase{"FlatWalkableBox",
                     [](NavBuildInput& in) {
                         // Zero half height. The box is number 1 because the open floor is number
                         // 0.
                         in.WalkableBoxes.push_back(NavBox::AxisAligned({0, 0, 0}, {1, 0, 1}));
                     },
                     "walkable box 1: HalfExtents must be positive"},
        BadInputCase{"NegativeObstacle",
                     [](NavBuildInput& in) {
                         // A valid obstacle first, so the expected number 1 proves that the
                         // message counts obstacles and does not always say 0.
                         in.Obstacles.push_back(NavBox::AxisAligned({0, 0, 0}, {1, 1, 1}));
                         in.Obstacles.push_back(NavBox::AxisAligned({0, 0, 0}, {-1, 1, 1}));
                     },
                     "obstacle 1: HalfExtents must be positive"},
        BadInputCase{"NonFiniteObstacleTransform",
                     [](NavBuildInput& in) {
                         // The half extents are good; the NaN yaw spreads into the transform
                         // through its sine and cosine.
                         in.Obstacles.push_back(NavBox::Yawed({0, 0, 0}, {1, 1, 1}, NaN));
                     },
                     "obstacle 0: Transform has a non-finite entry"},
        BadInputCase{"NegativeRadius", [](NavBuildInput& in) { in.Agent.Radius = -0.1f; },
                     "agent settings: Radius must be >= 0"},
        BadInputCase{"ZeroHeight", [](NavBuildInput& in) { in.Agent.Height = 0.0f; },
                     "agent settings: Height must be > 0"},
        BadInputCase{"NaNClimb", [](NavBuildInput& in) { in.Agent.MaxClimb = NaN; },
                     "agent settings: MaxClimb must be >= 0"},
        BadInputCase{"SlopeOfNinety", [](NavBuildInput& in) { in.Agent.MaxSlopeDegrees = 90.0f; },
                     "agent settings: MaxSlopeDegrees must be in [0, 90)"},
        BadInputCase{"ZeroCellSize", [](NavBuildInput& in) { in.Agent.CellSize = 0.0f; },
                     "agent settings: CellSize must be > 0"},
        BadInputCase{"NegativeCellHeight", [](NavBuildInput& in) { in.Agent.CellHeight = -1.0f; },
                     "agent settings: CellHeight must be > 0"},
        BadInputCase{"ZeroSearchBox", [](NavBuildInput& in) { in.Agent.SearchHalfExtents.y = 0.0f; },
                     "agent settings: SearchHalfExtents must be > 0"},
        BadInputCase{"OnlyWalls",
                     [](NavBuildInput& in) {
                         // A vertical quad: no triangle faces up.
                         in.WalkableBoxes.clear();
                         in.Meshes.push_back({{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, {0, 1, 2, 0, 2, 3}});
                     },
                     "no walkable area is left"},
        BadInputCase{"TooSteepRamp",
                     [](NavBuildInput& in) {
                         // The ramp must be the only surface, or the flat floor would keep the
                         // bake alive. Its triangles are wound to face up, the first with normal
                         // (-24, 16, 0), so the slope alone rules them out.
                         in.WalkableBoxes.clear();
                         // Rises 6 m over 4 m: 56 degrees, over the 45 degree limit.
                         in.Meshes.push_back({{{0, 0, 0}, {0, 0, 4}, {4, 6, 4}, {4, 6, 0}}, {0, 1, 2, 0, 2, 3}});
                     },
                     "no walkable area is left"},
        BadInputCase{"CoveredByObstacle",
                     [](NavBuildInput& in) {
                         // The obstacle spans 12 m x 12 m from y = 0 to 2, so it overlaps the 10 m
                         // floor by 1 m on each side and leaves no free strip.
                         in.Obstacles.push_back(NavBox::AxisAligned({0, 1, 0}, {6, 1, 6}));
                     },
                     "no walkable area is left"},
        BadInputCase{"NarrowerThanAgent",
                     [](NavBuildInput& in) {
                         // The strip is 0.6 m wide. Keeping the 0.4 m agent radius clear of both
                         // long edges would take 0.8 m, so nothing is left.
                         in.WalkableBoxes = {NavBox::AxisAligned({0, -0.1f, 0}, {0.3f, 0.1f, 5.0f})};
                     },
                     "no walkable area is left"},
        BadInputCase{"TooManyCells",
                     [](NavBuildInput& in) {
                         // Stretches the baked area to 300 m in x, while the open floor keeps it
                         // 10 m deep in z. The input is valid, so the message advises a coarser
                         // grid instead of naming a bad value.
                         in.WalkableBoxes.push_back(NavBox::AxisAligned({0, -0.1f, 0}, {150.0f, 0.1f, 1.0f}));
                     },
                     "raise CellSize"},
        BadInputCase{"TooTall",
                     [](NavBuildInput& in) {
                         // Its top is at 100.1 m and the open floor lies near 0, so the two are
                         // about 100 m apart, more than the heights can hold at this cell height.
                         in.WalkableBoxes.push_back(NavBox::AxisAligned({0, 100, 0}, {1, 0.1f, 1}));
                         in.Agent.CellHeight = 0.01f;  // 82 m of headroom in Recast's span heights
                     },
                     "raise CellHeight"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.Name); });

TEST(NavBakeTest, RebakeReplacesTheMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(OpenFloor()));
    // The floor ends at x = 5 and its walkable part a little over 0.4 m before that, so x = 4 is
    // on the mesh.
    EXPECT_TRUE(mesh.SamplePosition({4.0f, 0.0f, 0.0f}, 0.1f).has_value());

    NavBuildInput moved;
    // Covers x from 25 to 35, over 20 m from the old sample point, so the two floors cannot be
    // confused.
    moved.WalkableBoxes.push_back(NavBox::AxisAligned({30.0f, -0.1f, 0.0f}, {5.0f, 0.1f, 5.0f}));
    ASSERT_TRUE(mesh.Bake(moved));
    EXPECT_FALSE(mesh.SamplePosition({4.0f, 0.0f, 0.0f}, 0.1f).has_value());
    EXPECT_TRUE(mesh.SamplePosition({30.0f, 0.0f, 0.0f}, 0.1f).has_value());

    // Clearing a good mesh must give the same empty state as a failed bake: not baked, and paths
    // Invalid.
    mesh.Clear();
    EXPECT_FALSE(mesh.IsBaked());
    EXPECT_EQ(mesh.FindPath({29, 0, 0}, {31, 0, 0}).Status, NavPathStatus::Invalid);
}

TEST(NavBakeTest, MovedMeshKeepsAnsweringQueries) {
    NavMesh first;
    ASSERT_TRUE(first.Bake(OpenFloor()));
    // Only the new owner is used from here on. Running a path query, not just reading the count,
    // shows that the query state moved along with the mesh.
    NavMesh second = std::move(first);
    EXPECT_TRUE(second.IsBaked());
    EXPECT_GT(second.PolygonCount(), 0);
    EXPECT_EQ(second.FindPath({-2, 0, 0}, {2, 0, 0}).Status, NavPathStatus::Complete);
}

}  // namespace
}  // namespace engine
