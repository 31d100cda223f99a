/*
 * Bakes the shared store layout once and sends 200 random queries through the resulting mesh,
 * checking the status, end points and clearance of each path. The tests only read the static input
 * and mesh, so they do not depend on each other's order.
 */
#include "NavPathChecks.h"
#include "NavStoreLayout.h"

#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <random>

namespace engine {
namespace {

// Paths between spread-out aisle points of the 50-obstacle store must be complete and keep the
// agent radius clear of every shelf, counter and wall.
class NavStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _input = new NavBuildInput(test::MakeStoreLayout());
        _mesh = new NavMesh();
        const NavBakeResult result = _mesh->Bake(*_input);
        ASSERT_TRUE(result) << result.Error;
    }
    static void TearDownTestSuite() {
        delete _mesh;
        delete _input;
    }

    // Copies each obstacle's outline, as the engine computes it, into the polygon type the
    // distance helpers take. It reads _input, so it works only between suite set-up and tear-down.
    static std::vector<test::Polygon2> Footprints() {
        std::vector<test::Polygon2> footprints;
        for (const NavBox& box : _input->Obstacles) {
            const NavFootprint footprint = NavFootprint::FromBox(box);
            footprints.emplace_back(footprint.Points.begin(), footprint.Points.end());
        }
        return footprints;
    }

    static NavBuildInput* _input;
    static NavMesh* _mesh;
};

NavBuildInput* NavStoreTest::_input = nullptr;
NavMesh* NavStoreTest::_mesh = nullptr;

TEST_F(NavStoreTest, LayoutHasFiftyObstacles) {
    EXPECT_EQ(_input->Obstacles.size(), 50u);
    EXPECT_GT(_mesh->PolygonCount(), 0);
}

TEST_F(NavStoreTest, RandomPathsAreCompleteAndKeepClear) {
    const std::vector<test::Polygon2> footprints = Footprints();
    const float radius = _input->Agent.Radius;
    // The fixed seed repeats the same queries from run to run, so the query number in a failure
    // message can be looked up again.
    std::mt19937 random(12345);
    // The walls' inner faces are at 19.8, so a coordinate of 18.5 is still 1.3 m away from them.
    std::uniform_real_distribution<float> coordinate(-18.5f, 18.5f);

    auto pickAislePoint = [&]() {
        for (;;) {
            const glm::vec3 candidate(coordinate(random), 0.0f, coordinate(random));
            float clearance = 1e9f;
            for (const test::Polygon2& footprint : footprints)
                clearance = std::min(clearance, test::DistanceToPolygon({candidate.x, candidate.z}, footprint));
            // DistanceToPolygon is 0 inside an obstacle, which rejects points there. The extra 0.2
            // m keeps the ends off the rim of the carved area, where snapping to the mesh could
            // exceed the 0.06 m allowed below.
            if (clearance > radius + 0.2f) return candidate;
        }
    };

    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 start = pickAislePoint();
        const glm::vec3 end = pickAislePoint();
        const NavPath path = _mesh->FindPath(start, end);
        ASSERT_EQ(path.Status, NavPathStatus::Complete) << "query " << i;
        ASSERT_GE(path.Corners.size(), 2u);
        EXPECT_LT(glm::distance(path.Corners.front(), start), 0.06f) << "query " << i;
        EXPECT_LT(glm::distance(path.Corners.back(), end), 0.06f) << "query " << i;
        EXPECT_GE(test::PathClearance(path, footprints), radius - 0.05f) << "query " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 200);
}

}  // namespace
}  // namespace engine
