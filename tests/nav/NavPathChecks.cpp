/*
 * Measures finished paths against obstacle outlines on the ground plane, reducing 3D points to (x,
 * z), so tests can judge clearance from geometry alone. PathClearance feeds corners and segments
 * to the two polygon distances, which first rule out containment and crossing and then take the
 * smallest point-to-edge distance. Polygons must be convex with their corners in order around the
 * outline, in either winding. No state is kept between calls.
 */
#include "NavPathChecks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::test {

namespace {

glm::vec2 Ground(const glm::vec3& point) { return {point.x, point.z}; }

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

float PointSegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A segment of zero length has no direction to project on, so t stays 0 and the distance is
    // taken to a. The clamp keeps the nearest point between the two ends.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

bool Inside(const glm::vec2& p, const Polygon2& polygon) {
    // Convex: inside when on the same side of every edge, whatever the winding.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        const float side = Cross(b - a, p - a);
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
    }
    return !(positive && negative);
}

bool SegmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    // Segments that merely touch or are collinear can come out as not crossing;
    // SegmentDistanceToPolygon still gets 0 for them, up to rounding, from its endpoint distances.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace

Polygon2 YawedRectangle(const glm::vec3& center, const glm::vec3& halfExtents, float yawDegrees) {
    // Turning by yaw about +Y maps local +Z to (sin, cos) and local +X to (cos, -sin) in (x, z).
    const float yaw = yawDegrees * 3.14159265358979f / 180.0f;
    const glm::vec2 right(std::cos(yaw), -std::sin(yaw));
    const glm::vec2 forward(std::sin(yaw), std::cos(yaw));
    const glm::vec2 c(center.x, center.z);
    const glm::vec2 x = right * halfExtents.x;
    const glm::vec2 z = forward * halfExtents.z;
    // Neighbours in this list share an edge, as the distance functions need. At yaw 90 with half
    // extents 3 and 0.3, x is (0, -3) and z is (0.3, 0), so the long side runs along world z.
    return {c - x - z, c + x - z, c + x + z, c - x + z};
}

float DistanceToPolygon(const glm::vec2& point, const Polygon2& polygon) {
    if (Inside(point, polygon)) return 0.0f;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i)
        best = std::min(best, PointSegmentDistance(point, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

float SegmentDistanceToPolygon(const glm::vec2& a, const glm::vec2& b, const Polygon2& polygon) {
    if (Inside(a, polygon) || Inside(b, polygon)) return 0.0f;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& c = polygon[i];
        const glm::vec2& d = polygon[(i + 1) % polygon.size()];
        if (SegmentsCross(a, b, c, d)) return 0.0f;
        // Segments that do not cross are closest at an endpoint of one of them. Only c is measured
        // against a-b, because d comes up as c of the next edge.
        best = std::min(
            {best, PointSegmentDistance(c, a, b), PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d)});
    }
    return best;
}

float PathClearance(const NavPath& path, const std::vector<Polygon2>& obstacles) {
    // With no obstacles or no corners this value is returned unchanged, so a lower bound on
    // clearance passes.
    float best = std::numeric_limits<float>::max();
    for (const Polygon2& obstacle : obstacles) {
        for (std::size_t i = 0; i < path.Corners.size(); ++i) {
            const glm::vec2 a = Ground(path.Corners[i]);
            best = std::min(best, DistanceToPolygon(a, obstacle));
            if (i + 1 < path.Corners.size())
                best = std::min(best, SegmentDistanceToPolygon(a, Ground(path.Corners[i + 1]), obstacle));
        }
    }
    return best;
}

float PathLength(const NavPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.Corners.size(); ++i) length += glm::distance(path.Corners[i - 1], path.Corners[i]);
    return length;
}

}  // namespace engine::test
