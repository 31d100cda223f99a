#include "engine/render/InstanceData.h"

#include <cmath>

namespace engine {

InstanceData InstanceData::From(const glm::mat4& model, const glm::vec4& colour, bool unlit) {
    InstanceData d;
    d.Model = model;
    glm::mat3 linear(model);
    // A flattened shape (scale 0 on an axis) has no inverse; its normals then keep the
    // plain rotation-and-scale transform, normalised in the shader.
    const float det = glm::determinant(linear);
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    for (int i = 0; i < 3; ++i) d.NormalColumns[i] = glm::vec4(normal[i], 0.0f);
    d.Colour = colour;
    d.Params = {unlit ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    return d;
}

}  // namespace engine
