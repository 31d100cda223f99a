#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

// The six planes of a view-projection's clip volume, for skipping what cannot be seen.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // True unless the sphere lies wholly outside one plane.
    bool Intersects(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes;
};

}  // namespace engine
