/*
 * Projects a box onto the ground plane: its eight corners are moved to world space, their x and z
 * go through a convex hull, and the lowest and highest y become the height range. A box that
 * projects to a line or a point leaves fewer than three points, which callers must expect.
 */
#include "engine/nav/NavFootprint.h"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {

namespace {

// Positive when b lies to the left of the line from o to a in (x, z), so popping on zero or less
// leaves a counter-clockwise hull.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; drops collinear points so that a yawed box gives exactly four corners.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t count = 0;
    const float epsilon = 1e-6f;
    for (const glm::vec2& p : points) {
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], p) <= epsilon) --count;
        hull[count++] = p;
    }
    // Keeps the upper pass from popping points of the finished lower chain.
    const std::size_t lowerCount = count + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (count >= lowerCount && Cross(hull[count - 2], hull[count - 1], *it) <= epsilon) --count;
        hull[count++] = *it;
    }
    // The upper pass ends on the starting point again, so the last entry is a duplicate.
    hull.resize(count - 1);
    return hull;
}

}  // namespace

NavFootprint NavFootprint::FromBox(const NavBox& box) {
    NavFootprint footprint;
    footprint.MinY = std::numeric_limits<float>::max();
    footprint.MaxY = std::numeric_limits<float>::lowest();
    std::vector<glm::vec2> ground;
    ground.reserve(8);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? box.HalfExtents.x : -box.HalfExtents.x,
                              (corner & 2) ? box.HalfExtents.y : -box.HalfExtents.y,
                              (corner & 4) ? box.HalfExtents.z : -box.HalfExtents.z);
        const glm::vec3 world = glm::vec3(box.Transform * glm::vec4(local, 1.0f));
        ground.emplace_back(world.x, world.z);
        footprint.MinY = std::min(footprint.MinY, world.y);
        footprint.MaxY = std::max(footprint.MaxY, world.y);
    }
    footprint.Points = ConvexHull(std::move(ground));
    return footprint;
}

}  // namespace engine
