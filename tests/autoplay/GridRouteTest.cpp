/*
 * Checks GridRoute::Find on small floors described by callbacks: onFloor says where walking is
 * possible and done says where the route may end. One test makes crossing a tolled patch
 * unavoidable and measures the returned polyline against the dearer one; the other cuts the floor
 * in two and expects an empty route.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/GridRoute.h"

using namespace game;

namespace {

Footprint Box(float x, float z, float halfX, float halfZ) {
    Footprint f;
    f.Centre = glm::vec3(x, 0.0f, z);
    f.HalfSize = glm::vec2(halfX, halfZ);
    return f;
}

// Distance from the route's legs to the patch, sampled along each leg.
float Closest(const std::vector<glm::vec2>& route, const Footprint& patch) {
    // Stays at 1e9 for a route with fewer than two points, which would pass a keeps-off check, so
    // the caller asserts the size first.
    float closest = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        for (int s = 0; s <= 50; ++s) {
            const glm::vec2 p = glm::mix(route[i], route[i + 1], static_cast<float>(s) / 50.0f);
            closest = std::min(closest, patch.Distance(glm::vec3(p.x, 0.0f, p.y)));
        }
    return closest;
}

TEST(GridRoute, WhereNoWayIsClearItCrossesTheCheaperPatch) {
    // A 10 m floor cut by a wall with a 4 m gap in the middle; two patches fill the gap side
    // by side: whichever costs less to touch is the one walked over.
    const auto onFloor = [](const glm::vec2& p) {
        const bool inside = std::abs(p.x) < 5.0f && std::abs(p.y) < 5.0f;
        const bool wall = std::abs(p.y) < 0.2f && std::abs(p.x) >= 2.0f;
        return inside && !wall;
    };
    const Footprint target = Box(0.0f, 4.0f, 0.5f, 0.5f);
    const auto done = [&](const glm::vec2& p) { return target.Reaches(glm::vec3(p.x, 0.0f, p.y), 0.0f); };
    const Footprint left = Box(-1.0f, 0.0f, 1.0f, 0.5f);
    const Footprint right = Box(1.0f, 0.0f, 1.0f, 0.5f);
    struct Case {
        float LeftToll, RightToll;
        bool OverRight;
    };
    // Swapping the tolls over the same floor means a route that favours one side whatever the cost
    // fails one of the cases.
    for (const Case c : {Case{400.0f, 4.0f, true}, Case{4.0f, 400.0f, false}}) {
        GridRoute grid;
        const std::vector<GridRoute::Patch> patches = {{left, c.LeftToll}, {right, c.RightToll}};
        const auto route = grid.Find({0.0f, -4.0f}, {0.0f, 4.0f}, patches, 0.45f, 0.35f, onFloor, done);
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front(), glm::vec2(0.0f, -4.0f)) << "starts where the walker stands";
        EXPECT_TRUE(done(route.back()));
        const Footprint& dear = c.OverRight ? left : right;
        // With the right patch cheaper, the left one ends at x = 0, so the crossing has to run
        // beyond x = 0.35.
        EXPECT_GT(Closest(route, dear), 0.35f) << "keeps off the dearer patch (left toll " << c.LeftToll << ")";
        for (const glm::vec2& corner : route) EXPECT_TRUE(onFloor(corner)) << corner.x << ", " << corner.y;
    }
}

TEST(GridRoute, NoFloorToTheTargetIsNoRoute) {
    // The floorless strip, 1 m deep, spans the whole width, so there is no way round it.
    const auto onFloor = [](const glm::vec2& p) { return std::abs(p.y) > 0.5f && std::abs(p.x) < 5.0f; };
    const auto done = [](const glm::vec2& p) { return p.y > 3.0f; };
    GridRoute grid;
    EXPECT_TRUE(grid.Find({0.0f, -4.0f}, {0.0f, 4.0f}, {}, 0.45f, 0.35f, onFloor, done).empty());
}

}  // namespace
