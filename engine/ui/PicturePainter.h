#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// Paints anti-aliased shapes into a picture. Shapes are given in design units: the
// picture's width spans `designWidth` units, x to the right and y downwards from the
// top-left corner, so a generator can be written once and drawn at any size.
class PicturePainter {
public:
    // Signed distance from a point to a shape's edge in design units, negative inside.
    using Distance = std::function<float(glm::vec2)>;

    PicturePainter(Picture& picture, float designWidth);

    // A new picture of that size, painted by `draw` with one design unit per pixel.
    static std::shared_ptr<Picture> Paint(const std::string& key, int width, int height,
                                          const std::function<void(PicturePainter&)>& draw);

    // Composites `colour` (straight alpha) over the picture where the shape covers it.
    void Fill(const Distance& shape, glm::vec4 colour);
    void Circle(glm::vec2 centre, float radius, glm::vec4 colour);
    void Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
    void Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour);
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour);
    void Polygon(const std::vector<glm::vec2>& points, glm::vec4 colour);
    void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour);
    // Part of a ring between two angles in degrees, 0 pointing right, growing clockwise
    // on screen (y is down).
    void Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees, glm::vec4 colour);

    // Distance functions, for shapes combined by hand (union = min, cut-out = max(a, -b)).
    static float CircleDistance(glm::vec2 p, glm::vec2 centre, float radius);
    static float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
    static float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);
    static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);

    // The corners of a star for Polygon: `points` tips at `outer` from the centre and as many
    // inner corners at `inner`, the first tip at `firstRadians` (0 pointing right, y down).
    static std::vector<glm::vec2> StarPoints(glm::vec2 centre, int points, float outer, float inner,
                                             float firstRadians);

private:
    Picture& _picture;
    float _unitsPerPixel;
};

}  // namespace engine
