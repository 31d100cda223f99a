/*
 * Derives from a renderer's fields which mesh to draw and the matrix that places it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

MeshKey MeshRenderer::Mesh() const {
    MeshKey key{ShapeKind, 0};
    if (ShapeKind == Shape::Capsule) {
        const float diameter = std::max(std::abs(Size.x), 1e-4f);
        const float ratio = std::clamp(std::abs(Size.y) / diameter, 1.0f, 20.0f);
        // Size.x 0.5 and Size.y 1.7 give ratio 3.4 and variant 68; the clamp keeps variants within
        // 20 to 400.
        key.Variant = static_cast<int>(std::lround(ratio * 20.0f));
    }
    return key;
}

glm::mat4 MeshRenderer::ModelMatrix() const {
    glm::mat4 m = Owner().LocalToWorldMatrix();
    // Translating before scaling keeps Offset from being multiplied by Size.
    m = glm::translate(m, Offset);
    return glm::scale(m, Size);
}

}  // namespace engine
