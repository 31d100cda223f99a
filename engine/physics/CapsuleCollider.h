#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the object's local Y axis; Height is end to end, caps included
// (a height below twice the radius makes a sphere).
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;

    ColliderShape Shape() const override { return ColliderShape::Capsule(Radius, Height); }
};

}  // namespace engine
