/*
 * Enters a collider in the world's physics service on enabling, if there is one, and takes it out
 * on disabling; a null _physics means no body.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const { return _physics ? _physics->Scene().FindBody(Owner()) : nullptr; }

void Collider::OnEnabled() {
    if (auto* physics = GetWorld().FindService<PhysicsService>()) physics->Register(*this);
}

void Collider::OnDisabled() {
    if (_physics) _physics->Unregister(*this);
}

}  // namespace engine
