#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsService;
class PhysicsScene;
class Rigidbody;

// A solid shape or a trigger volume on an object. It belongs to the Rigidbody of its own
// object or of the nearest ancestor (active and enabled); without one it is static. Its layer
// is its object's layer. Fields are read at every physics step, so they can be changed at any
// time. Trigger contacts arrive as OnContactBegin/OnContactEnd on the components of both
// objects (and of the object that carries the body, when the collider sits on a child of it).
class Collider : public Component {
public:
    bool IsTrigger = false;
    glm::vec3 Center{0.0f};  // in the object's local space

    // The geometry in the object's local space, scale not applied.
    virtual ColliderShape Shape() const = 0;

    // The body this collider is part of, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsService;
    friend class PhysicsScene;
    PhysicsService* _physics = nullptr;
    std::uint64_t _serial = 0;  // while registered with the physics service
};

}  // namespace engine
