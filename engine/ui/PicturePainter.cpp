/*
 * Draws shapes by evaluating a signed distance at each pixel centre and blending a colour by the
 * resulting coverage. The shape methods build a distance function and hand it to Fill, the one
 * place that writes pixels. Distances are in design units, and _unitsPerPixel converts them to
 * pixels for the soft edge. Shapes blend over what is already there, so the order of calls decides
 * what ends up on top.
 */
#include "engine/ui/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float Pi = 3.14159265358979f;

float WrapDegrees(float a) {
    // std::fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
}  // namespace

PicturePainter::PicturePainter(Picture& picture, float designWidth)
    : _picture(picture), _unitsPerPixel(designWidth / static_cast<float>(picture.Width())) {}

std::shared_ptr<Picture> PicturePainter::Paint(const std::string& key, int width, int height,
                                               const std::function<void(PicturePainter&)>& draw) {
    auto picture = std::make_shared<Picture>(key, width, height);
    PicturePainter painter(*picture, static_cast<float>(width));
    draw(painter);
    return picture;
}

std::vector<glm::vec2> PicturePainter::StarPoints(glm::vec2 centre, int points, float outer, float inner,
                                                  float firstRadians) {
    std::vector<glm::vec2> corners;
    // Even corners are tips and odd ones inner: five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = firstRadians + i * Pi / points;
        const float r = (i % 2 == 0) ? outer : inner;
        corners.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return corners;
}

// Visits the whole picture for each shape, so cost grows with picture area and not with shape
// size.
void PicturePainter::Fill(const Distance& shape, glm::vec4 colour) {
    auto& px = _picture.MutablePixels();
    const int w = _picture.Width();
    const int h = _picture.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at the centre means an edge running through it gives cover 0.5; half a
            // pixel further inside gives 1, half a pixel outside gives 0.
            const glm::vec2 p((x + 0.5f) * _unitsPerPixel, (y + 0.5f) * _unitsPerPixel);
            // Coverage from the distance in pixels: a one-pixel soft edge.
            const float cover = std::clamp(0.5f - shape(p) / _unitsPerPixel, 0.0f, 1.0f);
            const float a = cover * colour.a;
            // Besides saving work, this keeps outA above zero for the division below.
            if (a <= 0.0f) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const float dstA = px[i + 3] / 255.0f;
            const float outA = a + dstA * (1.0f - a);
            for (int c = 0; c < 3; ++c) {
                const float dst = px[i + c] / 255.0f;
                // Colours are stored unmultiplied, so the weighted sum is divided by the new
                // alpha. Black at a = 0.5 over opaque white gives 0.5, stored as 128, with alpha
                // still 255.
                const float out = (colour[c] * a + dst * dstA * (1.0f - a)) / outA;
                px[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
            }
            // Written after the colour loop, which works from the old alpha held in dstA.
            px[i + 3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
    _picture.Touch();
}

float PicturePainter::CircleDistance(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float PicturePainter::RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // The radius cannot exceed half the shorter side: a 100 by 40 rectangle asked for 30 gets 20.
    radius = std::min({radius, half.x, half.y});
    // Symmetry folds the point into one quadrant, measured from the centre of that corner's arc.
    // The first term below is the distance when outside that inner corner, the second the negative
    // depth when inside it.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PicturePainter::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point on the segment, which gives lines round ends. A segment
    // of zero length is treated as a point.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float PicturePainter::PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float best = 1e30f;
    bool inside = false;
    const std::size_t n = points.size();
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first corner.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2 a = points[j];
        const glm::vec2 b = points[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // Even-odd crossing test decides the sign.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
}

void PicturePainter::Circle(glm::vec2 centre, float radius, glm::vec4 colour) {
    Fill([=](glm::vec2 p) { return CircleDistance(p, centre, radius); }, colour);
}

void PicturePainter::Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
    Fill([=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; }, colour);
}

void PicturePainter::Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour) {
    Fill(
        [=](glm::vec2 p) {
            // Scaled circle distance, corrected by the local stretch: close enough for a soft edge.
            const glm::vec2 q = (p - centre) / radii;
            const float k = glm::length(q);
            const float grad = glm::length(q / radii);
            // For radii (4, 2) and a point 6 to the right, k is 1.5 and grad 0.375, giving the
            // true distance 2. At the centre grad is zero, so the smaller radius stands in.
            return grad > 0.0f ? (k - 1.0f) * k / grad : -std::min(radii.x, radii.y);
        },
        colour);
}

void PicturePainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour) {
    Fill([=](glm::vec2 p) { return RoundedRectDistance(p, min, max, radius); }, colour);
}

void PicturePainter::Polygon(const std::vector<glm::vec2>& points, glm::vec4 colour) {
    if (points.size() < 3) return;
    // Capturing by reference avoids copying the points; Fill finishes before the caller's vector
    // can go away.
    Fill([&points](glm::vec2 p) { return PolygonDistance(p, points); }, colour);
}

void PicturePainter::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour) {
    Fill([=](glm::vec2 p) { return SegmentDistance(p, a, b) - thickness * 0.5f; }, colour);
}

void PicturePainter::Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
                         glm::vec4 colour) {
    // Wrapping lets an arc pass through 0: from 350 to 20 gives a span of 30.
    const float span = WrapDegrees(toDegrees - fromDegrees);
    const float from = WrapDegrees(fromDegrees);
    auto at = [&](float deg) {
        const float r = deg * Pi / 180.0f;
        return centre + radius * glm::vec2(std::cos(r), std::sin(r));
    };
    const glm::vec2 a = at(from);
    const glm::vec2 b = at(from + span);
    Fill(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            // Measured from the start of the arc, so one comparison with span is enough. For an
            // arc starting at 350, a point at 10 degrees gives 20.
            const float angle = WrapDegrees(std::atan2(d.y, d.x) * 180.0f / Pi - from);
            if (angle <= span) return std::abs(glm::length(d) - radius) - thickness * 0.5f;
            // Outside the span: round caps at both ends.
            return std::min(glm::length(p - a), glm::length(p - b)) - thickness * 0.5f;
        },
        colour);
}

}  // namespace engine
