#pragma once
#include <glm/glm.hpp>

namespace engine {

// What the GPU gets per drawn primitive. The layout is what the mesh shaders read at
// attribute locations 3..11.
struct InstanceData {
    glm::mat4 Model{1.0f};
    glm::vec4 NormalColumns[3]{};  // inverse-transpose of Model's 3x3 part; w unused
    glm::vec4 Colour{1.0f};
    glm::vec4 Params{0.0f};  // x: unlit

    static InstanceData From(const glm::mat4& model, const glm::vec4& colour, bool unlit);
};

}  // namespace engine
