/*
 * A collider whose shape is a sphere, built from the current Radius on each call.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    ColliderShape Shape() const override { return ColliderShape::Sphere(Radius); }
};

}  // namespace engine
