/*
 * Forwards a body component's calls to the simulation, finding its body by id each time. Enabling
 * registers the component with the physics service and disabling removes it; in between, reads and
 * writes go straight to the simulated body. While there is no body, reads fall back to zero or to
 * the object's own pose, and writes are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/World.h"

namespace engine {

// Without a service `_physics` stays null; a service added later picks the component up in its
// Adopt.
void Rigidbody::OnEnabled() {
    if (auto* physics = GetWorld().FindService<PhysicsService>()) physics->Register(*this);
}

void Rigidbody::OnDisabled() {
    if (_physics) _physics->Unregister(*this);
}

// Gives -1 while unregistered. An id of 0 or more therefore implies that `_physics` is set, which
// is why callers test only the id.
int Rigidbody::BodyId() const { return _physics ? _physics->Scene().BodyIdOf(*this) : -1; }

// Packs the six flags into one value: FreezePositionY (2) and FreezeRotationX (8) together give
// 10.
unsigned Rigidbody::Constraints() const {
    unsigned bits = 0;
    if (FreezePositionX) bits |= FreezePosX;
    if (FreezePositionY) bits |= FreezePosY;
    if (FreezePositionZ) bits |= FreezePosZ;
    if (FreezeRotationX) bits |= FreezeRotX;
    if (FreezeRotationY) bits |= FreezeRotY;
    if (FreezeRotationZ) bits |= FreezeRotZ;
    return bits;
}

// Overwrites all six flags, so a bit left out unfreezes its axis: 10 freezes position Y and
// rotation X and frees the other four. Only the fields change here; the simulation takes them up
// at its next step.
void Rigidbody::SetConstraints(unsigned bits) {
    FreezePositionX = bits & FreezePosX;
    FreezePositionY = bits & FreezePosY;
    FreezePositionZ = bits & FreezePosZ;
    FreezeRotationX = bits & FreezeRotX;
    FreezeRotationY = bits & FreezeRotY;
    FreezeRotationZ = bits & FreezeRotZ;
}

glm::vec3 Rigidbody::Velocity() const {
    const int id = BodyId();
    return id >= 0 ? _physics->Scene().Dynamics().Velocity(id) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // The freeze flags are read at every step; apply the current ones to this velocity now.
    if (const int id = BodyId(); id >= 0) {
        // With only Y frozen, (1, 2, 3) is passed on as (1, 0, 3).
        glm::vec3 masked = v;
        if (FreezePositionX) masked.x = 0.0f;
        if (FreezePositionY) masked.y = 0.0f;
        if (FreezePositionZ) masked.z = 0.0f;
        _physics->Scene().Dynamics().SetVelocity(id, masked);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const int id = BodyId();
    return id >= 0 ? _physics->Scene().Dynamics().AngularVelocity(id) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (const int id = BodyId(); id >= 0) {
        // Masked by the rotation flags, not the position ones, again per world axis.
        glm::vec3 masked = w;
        if (FreezeRotationX) masked.x = 0.0f;
        if (FreezeRotationY) masked.y = 0.0f;
        if (FreezeRotationZ) masked.z = 0.0f;
        _physics->Scene().Dynamics().SetAngularVelocity(id, masked);
    }
}

// Reads the simulated pose, which can differ from the object's between a change to one and the
// next sync.
glm::vec3 Rigidbody::Position() const {
    const int id = BodyId();
    return id >= 0 ? _physics->Scene().Dynamics().GetPose(id).Position : Owner().Position();
}

glm::quat Rigidbody::Rotation() const {
    const int id = BodyId();
    return id >= 0 ? _physics->Scene().Dynamics().GetPose(id).Rotation : Owner().Rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Passes no rotation, so this call sets a target for the position alone; MoveRotation does the
    // reverse.
    if (_physics) _physics->Scene().SetMoveTarget(*this, position, std::nullopt);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (_physics) _physics->Scene().SetMoveTarget(*this, std::nullopt, rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (const int id = BodyId(); id >= 0) {
        // The body's kind may have been switched since the last step; forces only push dynamic ones.
        if (IsKinematic) return;
        _physics->Scene().Dynamics().AddForce(id, force, mode);
    }
}

void Rigidbody::Sleep() {
    if (const int id = BodyId(); id >= 0) _physics->Scene().Dynamics().Sleep(id);
}

void Rigidbody::WakeUp() {
    if (const int id = BodyId(); id >= 0) _physics->Scene().Dynamics().WakeUp(id);
}

bool Rigidbody::IsSleeping() const {
    const int id = BodyId();
    // A body that is not simulated counts as not sleeping.
    return id >= 0 && _physics->Scene().Dynamics().IsSleeping(id);
}

}  // namespace engine
