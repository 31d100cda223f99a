#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/OverlapWorld.h"
#include "engine/scene/MoveLog.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

// Keeps the physics worlds in line with the scene: which colliders make up which body, where
// everything is, what the components' fields say, and which trigger contacts hold.
// It never calls game code; the service delivers the events it returns.
// Every step reads the components' fields (a compare per collider and per body); the work
// behind a change (placing an overlap volume, finding a collider's body, writing a pose back)
// is done only for what changed: moved colliders come from a move log, bodies the simulation
// moves from the list of dynamic and steered ones. Slots and lists are kept and reused, so a
// step in a steady scene allocates nothing.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    // Returns the ends of the collider's contacts, to be delivered.
    std::vector<ContactEvent> RemoveCollider(Collider& collider);

    // Before the step: fields, hierarchy and moved objects into the simulation.
    // `structureVersion` is the scene's (World::StructureVersion): while it stays the same
    // no collider can have changed the body it belongs to, moved or not.
    void SyncIn(std::uint64_t structureVersion = 0);
    void Step(float dt);
    // After the step: dynamic poses back to the objects, then the trigger overlaps found on
    // the new poses, as ends then begins, each sorted. The list is the scene's own, valid
    // until the next SyncOut.
    const std::vector<ContactEvent>& SyncOut();

    void SetLayerMatrix(const LayerMatrix& layers);
    void SetMoveTarget(const Rigidbody& body, const std::optional<glm::vec3>& position,
                       const std::optional<glm::quat>& rotation);
    // The active, enabled, registered Rigidbody nearest above (or on) the object.
    Rigidbody* FindBody(const Object& object) const;

    DynamicsWorld& Dynamics() { return _dynamics; }
    const DynamicsWorld& Dynamics() const { return _dynamics; }
    ContactTracker& Contacts() { return _contacts; }
    const ContactTracker& Contacts() const { return _contacts; }
    int BodyIdOf(const Rigidbody& body) const;
    std::size_t ColliderCount() const { return _colliderOrder.size(); }
    std::size_t BodyCount() const { return _bodyOrder.size(); }
    // Serial of a registered collider, 0 if it is not registered.
    static std::uint64_t SerialOf(const Collider& collider);
    static ColliderKey KeyOf(const Collider& collider);

    // Kept per body and per collider; public for the helpers of the .cpp only.
    struct BodySlot;
    struct ColliderSlot;

private:
    void SyncCollider(ColliderSlot& cs);
    void SyncBody(BodySlot& bs);
    void PlaceVolume(ColliderSlot& cs);
    BodySlot* FindBodySlot(const Object& object) const;
    ColliderSlot* ColliderBySerial(std::uint64_t serial) const;
    void Attach(ColliderSlot& cs, BodySlot* body);
    void SyncStatic(ColliderSlot& cs, bool geometryChanged);
    void SyncVolume(ColliderSlot& cs);
    ContactEvent MakeEvent(bool begin, const ContactPair& pair) const;
    BodySlot* SlotOf(const Rigidbody* body) const;

    DynamicsWorld _dynamics;
    OverlapWorld _overlaps;
    ContactTracker _contacts;
    // Every slot ever made; those not in use wait in the free lists.
    std::vector<std::unique_ptr<BodySlot>> _bodySlots;
    std::vector<std::unique_ptr<ColliderSlot>> _colliderSlots;
    std::vector<BodySlot*> _freeBodies;
    std::vector<ColliderSlot*> _freeColliders;
    // The registered slots by serial (serials only grow, so appending keeps the order).
    std::vector<BodySlot*> _bodyOrder;
    std::vector<ColliderSlot*> _colliderOrder;
    // The objects that carry a registered body, for finding a collider's body.
    std::vector<std::pair<const Object*, BodySlot*>> _bodyOwners;
    // Colliders whose objects moved since their overlap volume was last placed.
    MoveLog _moves;
    // Buffers of SyncOut, kept from step to step.
    std::vector<ContactPair> _overlapping;
    std::vector<ContactEvent> _events;
    std::vector<ShapePart> _partBuffer;
    std::uint64_t _nextSerial = 0;
    bool _ownersDirty = false;
    bool _structureChanged = true;
    std::uint64_t _structureVersion = 0;
};

}  // namespace engine
