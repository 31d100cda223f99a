#pragma once

namespace engine {

// Describes Rigidbody, BoxCollider, SphereCollider and CapsuleCollider for scene files.
// Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
