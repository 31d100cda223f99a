#pragma once
#include <glm/glm.hpp>

#include "engine/render/DrawItem.h"
#include "engine/render/MeshKey.h"

namespace engine {

// Picks how finely a round shape is drawn from how big it lands on the target: the
// fewest segments whose flat facets stray from the true outline by at most `tolerance`
// pixels (or shadow-map texels). A figure's arm a few pixels across then takes a sixth of
// the vertices of a head that fills the view. GPU-free.
class LevelOfDetail {
public:
    // `viewProjection` maps the world onto a target `heightPixels` tall (perspective or
    // orthographic); `finest` caps the detail (MeshKey::CoarseDetail for a shadow map).
    LevelOfDetail(const glm::mat4& viewProjection, float heightPixels, float tolerance = 1.0f, int finest = 0);

    // The mesh to draw `item` with. Flat-faced shapes keep their one mesh.
    MeshKey Choose(const DrawItem& item) const;
    // The level for a round outline of `radius` pixels.
    int ForRadius(float radiusPixels) const;
    // Pixels per world unit at `point`; 0 at or behind the eye.
    float PixelsPerUnit(const glm::vec3& point) const;

private:
    glm::vec4 _row3{0.0f};
    float _pixelsPerClipUnit = 0.0f;
    float _tolerance;
    int _finest;
};

}  // namespace engine
