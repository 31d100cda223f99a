/*
 * Holds a half-line whose points At finds by distance from the origin.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 At(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
