#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/scene/Service.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;
struct ContactEvent;

// The world's physics: one rigid-body simulation with gravity -9.81 along Y, stepped once per
// fixed physics step (0.02 s) after the components' physics-step updates, followed by the
// trigger contacts' begin and end events.
//
// Contacts: one collider is a trigger, it overlaps another enabled collider, one of the two
// belongs to a rigid body (kinematic counts), the two are not parts of the same body and their
// layers collide. A contact begins on the first step they overlap (walking in, being enabled
// or teleported inside) and ends on the first step they do not, or at once when either
// collider is disabled, deactivated or destroyed. Each event goes to every component of both
// objects, each side hearing the other side's collider, and also to the components of the
// object that carries a collider's body if that is another object. Events of one step come
// ends first, then begins, each in order of the colliders' object ids.
// Solid collisions (non-trigger against non-trigger) push bodies apart but raise no events.
//
// Collision layers come from the loaded scene's settings, reset at every scene load:
//   "settings": {"collisionLayers": {"ignore": [[8, 9], [8, 8]]}}
// lists the pairs of layers that pass through each other (and make no contacts).
class PhysicsService : public Service {
public:
    PhysicsService();
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    const LayerMatrix& Layers() const { return _layers; }
    void SetLayerMatrix(const LayerMatrix& layers);
    bool LayersCollide(int a, int b) const { return _layers.Collides(a, b); }
    void SetLayersCollide(int a, int b, bool collide);

    glm::vec3 Gravity() const;
    std::uint64_t StepCount() const { return _steps; }
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t ContactCount() const;
    PhysicsStats Stats() const;
    // True while the two colliders are in an announced contact.
    bool InContact(const Collider& a, const Collider& b) const;

    void OnSceneLoaded(World& world) override;
    void OnPhysicsStep(World& world, float dt) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Components enabled before the service was added.
    void Adopt(World& world);
    void Deliver(World& world, const std::vector<ContactEvent>& events);
    PhysicsScene& Scene() { return *_scene; }

    std::unique_ptr<PhysicsScene> _scene;
    LayerMatrix _layers;
    std::uint64_t _steps = 0;
    bool _adopted = false;
};

}  // namespace engine
