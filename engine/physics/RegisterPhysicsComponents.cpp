/*
 * Tells the component registry which fields of the physics components exist and under which names.
 * The rigid body is described in one chain, while the collider shapes share a helper for their
 * common fields and then add their own.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// The fields every collider shares, named on the concrete type.
template <class T>
Describe<T>& ColliderFields(Describe<T>& d) {
    // Hands back the description it was given, so the caller can go on chaining the shape's own
    // fields.
    return d.Field("IsTrigger", &T::IsTrigger).Field("Center", &T::Center);
}

}  // namespace

void RegisterPhysicsComponents() {
    // The strings are the names scene files use, so renaming one breaks files that already contain
    // it.
    Describe<Rigidbody>("Rigidbody")
        .Field("Mass", &Rigidbody::Mass)
        .Field("Drag", &Rigidbody::Drag)
        .Field("AngularDrag", &Rigidbody::AngularDrag)
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("FreezePositionX", &Rigidbody::FreezePositionX)
        .Field("FreezePositionY", &Rigidbody::FreezePositionY)
        .Field("FreezePositionZ", &Rigidbody::FreezePositionZ)
        .Field("FreezeRotationX", &Rigidbody::FreezeRotationX)
        .Field("FreezeRotationY", &Rigidbody::FreezeRotationY)
        .Field("FreezeRotationZ", &Rigidbody::FreezeRotationZ);

    // A named variable is needed because ColliderFields takes a non-const reference, which cannot
    // bind to a temporary.
    Describe<BoxCollider> box("BoxCollider");
    ColliderFields(box).Field("Size", &BoxCollider::Size);

    Describe<SphereCollider> sphere("SphereCollider");
    ColliderFields(sphere).Field("Radius", &SphereCollider::Radius);

    Describe<CapsuleCollider> capsule("CapsuleCollider");
    ColliderFields(capsule).Field("Radius", &CapsuleCollider::Radius).Field("Height", &CapsuleCollider::Height);
}

}  // namespace engine
