/*
 * A box-shaped collider that builds its shape from the current Size on request.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Size{1.0f};  // full extents

    ColliderShape Shape() const override { return ColliderShape::Box(Size); }
};

}  // namespace engine
