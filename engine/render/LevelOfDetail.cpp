#include "engine/render/LevelOfDetail.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Half the width of a round shape's outline in its own space: its radius across the axis
// for shapes turned about Y, its widest half-axis for a sphere.
float RoundRadius(const DrawItem& item) {
    const glm::mat4& m = item.Instance.Model;
    const float x = glm::length(glm::vec3(m[0]));
    const float y = glm::length(glm::vec3(m[1]));
    const float z = glm::length(glm::vec3(m[2]));
    if (item.Mesh.ShapeKind == Shape::Sphere) return 0.5f * std::max({x, y, z});
    return 0.5f * std::max(x, z);
}

}  // namespace

LevelOfDetail::LevelOfDetail(const glm::mat4& m, float heightPixels, float tolerance, int finest)
    : _row3{m[0][3], m[1][3], m[2][3], m[3][3]},
      _tolerance(std::max(tolerance, 1e-3f)),
      _finest(std::clamp(finest, 0, MeshKey::Details - 1)) {
    // Clip-space y per world unit: the length of the second row's linear part (the view
    // itself only turns and moves). Half the target's height per clip unit.
    const glm::vec3 row1{m[0][1], m[1][1], m[2][1]};
    _pixelsPerClipUnit = glm::length(row1) * 0.5f * std::max(heightPixels, 0.0f);
}

float LevelOfDetail::PixelsPerUnit(const glm::vec3& p) const {
    const float w = glm::dot(glm::vec3(_row3), p) + _row3.w;
    return w > 1e-4f ? _pixelsPerClipUnit / w : 0.0f;
}

int LevelOfDetail::ForRadius(float radiusPixels) const {
    // A regular n-gon in a circle of radius r strays r (1 - cos(pi / n)) from it.
    for (int detail = MeshKey::Details - 1; detail > _finest; --detail) {
        const float n = static_cast<float>(MeshKey::Segments(detail));
        if (radiusPixels * (1.0f - std::cos(glm::pi<float>() / n)) <= _tolerance) return detail;
    }
    return _finest;
}

MeshKey LevelOfDetail::Choose(const DrawItem& item) const {
    if (!item.Mesh.Round()) return item.Mesh;
    const float perUnit = PixelsPerUnit(item.Centre);
    // At or behind the eye: nothing to go by, keep it fine (it is clipped anyway).
    if (perUnit <= 0.0f) return item.Mesh.WithDetail(_finest);
    return item.Mesh.WithDetail(ForRadius(RoundRadius(item) * perUnit));
}

}  // namespace engine
