/*
 * Bakes an object's scale into a collision shape, ignoring signs.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float MinExtent = 1e-3f;
}

ColliderShape ColliderShape::Scaled(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    ColliderShape out = *this;
    switch (Type) {
        case Kind::Box: out.Size = glm::max(glm::abs(Size) * s, glm::vec3(MinExtent)); break;
        case Kind::Sphere: out.Radius = std::max(std::abs(Radius) * std::max({s.x, s.y, s.z}), MinExtent); break;
        case Kind::Capsule:
            out.Radius = std::max(std::abs(Radius) * std::max(s.x, s.z), MinExtent);
            // Height covers at least both caps: radius 0.5 and height 2 under scale (3, 1, 1)
            // become radius 1.5 and height 3, a sphere.
            out.Height = std::max(std::abs(Height) * s.y, 2.0f * out.Radius);
            break;
    }
    return out;
}

}  // namespace engine
