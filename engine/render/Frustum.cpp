#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the planes of the clip volume -w <= x, y, z <= w.
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : _planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
    for (const auto& p : _planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
