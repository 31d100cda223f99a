#pragma once
#include <glm/glm.hpp>

namespace engine {

// The geometry of one collider in its object's space: a box of full extents Size, a sphere,
// or a capsule along the local Y axis whose Height includes both caps.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind Type = Kind::Box;
    glm::vec3 Size{1.0f};
    float Radius = 0.5f;
    float Height = 2.0f;

    bool operator==(const ColliderShape&) const = default;

    static ColliderShape Box(const glm::vec3& size) { return {Kind::Box, size, 0.5f, 2.0f}; }
    static ColliderShape Sphere(float radius) { return {Kind::Sphere, glm::vec3(1.0f), radius, 2.0f}; }
    static ColliderShape Capsule(float radius, float height) {
        return {Kind::Capsule, glm::vec3(1.0f), radius, height};
    }

    // The same shape with the object's lossy scale baked in, sizes made positive and kept above
    // a tiny minimum (the physics library misbehaves on degenerate shapes). A sphere takes the
    // largest axis, a capsule the largest of X and Z for its radius and Y for its height.
    ColliderShape Scaled(const glm::vec3& scale) const;
};

}  // namespace engine
