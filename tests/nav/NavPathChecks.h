#pragma once

#include "engine/nav/NavPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::test {

using Polygon2 = std::vector<glm::vec2>;

// Ground corners (x, z) of a box turned by yaw about +Y, worked out independently of the engine.
Polygon2 YawedRectangle(const glm::vec3& center, const glm::vec3& halfExtents, float yawDegrees);

// Ground distance from a point to a convex polygon; 0 inside it.
float DistanceToPolygon(const glm::vec2& point, const Polygon2& polygon);
// Ground distance from a segment to a convex polygon; 0 when they touch.
float SegmentDistanceToPolygon(const glm::vec2& a, const glm::vec2& b, const Polygon2& polygon);
// Smallest ground distance from any corner or segment of the path to any of the polygons.
float PathClearance(const NavPath& path, const std::vector<Polygon2>& obstacles);
float PathLength(const NavPath& path);

}  // namespace engine::test
