#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsService;
class PhysicsScene;

// Makes its object (and the colliders on it and on its children) a simulated body. Dynamic
// bodies write their pose back to the object after every physics step; kinematic ones follow
// their object and MovePosition/MoveRotation. Fields are read at every physics step.
// The operations act on the simulation at once, except the moves, which take effect in the
// next physics step. Without a PhysicsService in the world they do nothing.
class Rigidbody : public Component {
public:
    // Bits of Constraints()/SetConstraints(), for saving and restoring all freeze flags at once.
    enum FreezeBits : unsigned {
        FreezeNone = 0,
        FreezePosX = 1u << 0,
        FreezePosY = 1u << 1,
        FreezePosZ = 1u << 2,
        FreezeRotX = 1u << 3,
        FreezeRotY = 1u << 4,
        FreezeRotZ = 1u << 5,
        FreezePosition = FreezePosX | FreezePosY | FreezePosZ,
        FreezeRotation = FreezeRotX | FreezeRotY | FreezeRotZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    float Mass = 1.0f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    bool IsKinematic = false;
    bool UseGravity = true;
    // World axes the simulation may not move or turn the body along; teleports and moves still do.
    bool FreezePositionX = false;
    bool FreezePositionY = false;
    bool FreezePositionZ = false;
    bool FreezeRotationX = false;
    bool FreezeRotationY = false;
    bool FreezeRotationZ = false;

    unsigned Constraints() const;
    void SetConstraints(unsigned bits);

    // World-space linear velocity, metres per second. Frozen axes read and stay zero.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // World-space angular velocity, radians per second.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // The body's pose in the simulation (the object's pose when not simulated).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Moves the body there in the next physics step: a kinematic body travels (and pushes what
    // is in the way), stopping at static colliders and sliding along them, through other kinematic
    // bodies; a dynamic one is placed there, kept out of static and kinematic solids (it stops at
    // walls and slides along them), and pushes dynamic bodies it runs into.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsService;
    friend class PhysicsScene;
    int BodyId() const;

    PhysicsService* _physics = nullptr;
    std::uint64_t _serial = 0;  // while registered with the physics service
};

}  // namespace engine
