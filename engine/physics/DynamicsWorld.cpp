#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleBoxCollision.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/time/FrameTime.h"

namespace engine {

using bullet::MakeShape;
using bullet::ToBt;
using bullet::ToGlm;
using bullet::ToPose;

namespace {

// The usual game-engine drag (v /= 1 + drag * dt each step) as the physics library's
// damping fraction (v *= (1 - damping) ^ dt).
btScalar DampingFor(float drag) {
    if (drag <= 0.0f) return 0;
    const double dt = FrameTime::PhysicsStep;
    const double perStep = 1.0 / (1.0 + drag * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

btVector3 AxisFactor(const glm::bvec3& frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

struct Body {
    std::unique_ptr<btRigidBody> Rigid;
    std::unique_ptr<btCollisionShape> Root;
    std::vector<std::unique_ptr<btCollisionShape>> Children;
    std::vector<ShapePart> Parts;
    BodySettings Settings;
    bool Solid = false;
    bool InWorld = false;
    // A kinematic body is awake only while it moves: from its first move until a step in which
    // it was not moved (its velocity is zero again), then it sleeps and costs the step nothing.
    bool Stirred = false;
    bool MovedSinceStep = false;
    bool MovedThisStep = false;
    // A body of one part away from its origin is that part's shape alone, placed where the
    // part is: the simulation's transform is the body's pose times Local (a compound of one
    // child costs every collision test a second level).
    bool Offset = false;
    btTransform Local = btTransform::getIdentity();
    btTransform LocalInverse = btTransform::getIdentity();
    // The pose last placed and the transform it gave: read back exactly while it stays.
    Pose Placed;
    btTransform PlacedSim = btTransform::getIdentity();

    bool IsDynamic() const { return Settings.Type == BodySettings::Kind::Dynamic; }
    bool IsKinematic() const { return Settings.Type == BodySettings::Kind::Kinematic; }
    // A kinematic body with no solid part touches nothing and moves only when told: the
    // simulation does not need it. (A dynamic one still falls.)
    bool NeedsWorld() const { return Solid || IsDynamic(); }
};

Body* BodyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

using Pushes = std::vector<std::pair<const btCollisionObject*, btVector3>>;

// Keeps, per other object, the deepest push that takes the body out of it.
void AddPush(Pushes& pushes, const btCollisionObject* other, const btVector3& push) {
    for (auto& [object, deepest] : pushes)
        if (object == other) {
            if (push.length2() > deepest.length2()) deepest = push;
            return;
        }
    pushes.emplace_back(other, push);
}

// Overlaps closer than this are resting contacts, not something to be pushed out of.
constexpr btScalar PenetrationSlop = 1e-3f;

// How far the library's general contact test says one pair overlaps.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Self;
    Pushes& Found;

    PenetrationCallback(const btCollisionObject* self, Pushes& found) : Self(self), Found(found) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() >= -PenetrationSlop) return 0;
        // The normal points from B towards A.
        const bool selfIsA = w0->getCollisionObject() == Self;
        const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        AddPush(Found, other, cp.m_normalWorldOnB * (selfIsA ? -cp.getDistance() : cp.getDistance()));
        return 0;
    }
};

// The solids a body cannot be pushed into whose bounds its bounds reach, on layers it collides
// with: static and kinematic ones for a dynamic body, static ones for a kinematic body (kinematic
// bodies pass through each other).
struct SolidsAround : btBroadphaseAabbCallback {
    const Body* Self = nullptr;
    const LayerMatrix* Layers = nullptr;
    std::vector<const btCollisionObject*> Found;

    bool process(const btBroadphaseProxy* proxy) override {
        const Body* other = BodyOf(proxy);
        if (other && other != Self && other->Solid && !other->IsDynamic() &&
            (Self->IsDynamic() || !other->IsKinematic()) &&
            Layers->Collides(Self->Settings.Layer, other->Settings.Layer))
            Found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The library's step with two passes over every body made cheaper:
// - no body here uses continuous collision (none has a motion threshold), so the pass that
//   predicts every awake body's motion for it finds nothing: skipped;
// - the only awake kinematic bodies are those being moved, and DynamicsWorld::Step derives
//   their velocities itself, from its own list of them, instead of a pass over every body.
class DiscreteWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
    }
    void saveKinematicState(btScalar) override {}
};

}  // namespace

struct DynamicsWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration Config;
    // Capsules against boxes (characters against floors, walls and counters) by their own test,
    // for contacts and for contact tests alike.
    bullet::CapsuleBoxCollision::CreateFunc CapsuleBox, BoxCapsule, CapsuleBoxTest, BoxCapsuleTest;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    DiscreteWorld World{&Dispatcher, &Broadphase, &Solver, &Config};
    LayerMatrix Layers;
    btVector3 Gravity;
    std::vector<std::unique_ptr<Body>> Bodies;
    // Kinematic bodies awake because they were moved, in the order they were first moved.
    std::vector<Body*> Stirred;
    // The dynamic bodies in the simulation: the only ones a wake-up can reach.
    std::vector<Body*> Movers;
    std::vector<int> FreeIds;
    std::size_t Count = 0;
    // Kept between pushes out of walls, so that walking allocates nothing.
    SolidsAround Around;
    Pushes Found;

    explicit Impl(const glm::vec3& gravity) : Gravity(ToBt(gravity)) {
        constexpr int Capsule = CAPSULE_SHAPE_PROXYTYPE;
        constexpr int Box = BOX_SHAPE_PROXYTYPE;
        BoxCapsule.m_swapped = BoxCapsuleTest.m_swapped = true;
        CapsuleBox.General = Config.getCollisionAlgorithmCreateFunc(Capsule, Box);
        BoxCapsule.General = Config.getCollisionAlgorithmCreateFunc(Box, Capsule);
        CapsuleBoxTest.General = Config.getClosestPointsAlgorithmCreateFunc(Capsule, Box);
        BoxCapsuleTest.General = Config.getClosestPointsAlgorithmCreateFunc(Box, Capsule);
        Dispatcher.registerCollisionCreateFunc(Capsule, Box, &CapsuleBox);
        Dispatcher.registerCollisionCreateFunc(Box, Capsule, &BoxCapsule);
        Dispatcher.registerClosestPointsCreateFunc(Capsule, Box, &CapsuleBoxTest);
        Dispatcher.registerClosestPointsCreateFunc(Box, Capsule, &BoxCapsuleTest);
        World.setGravity(Gravity);
        World.getPairCache()->setOverlapFilterCallback(this);
        // Only bodies the step moves (awake dynamic, kinematic) get new bounds each step; every
        // other change of pose (Teleport, MoveTo, SetParts) updates the body's bounds itself.
        World.setForceUpdateAllAabbs(false);
        Around.Layers = &Layers;
        // A moving body's bounds in the broadphase reach ahead of it, by half its size, so that
        // a walker renews them every few steps instead of every step.
        Broadphase.m_prediction = 0.5f;
    }

    ~Impl() override {
        for (auto& b : Bodies)
            if (b && b->InWorld) World.removeRigidBody(b->Rigid.get());
    }

    // Only pairs that can push each other reach the narrow phase.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = BodyOf(p0);
        const Body* b = BodyOf(p1);
        if (!a || !b || !a->Solid || !b->Solid) return false;
        if (!a->IsDynamic() && !b->IsDynamic()) return false;
        return Layers.Collides(a->Settings.Layer, b->Settings.Layer);
    }

    Body& Get(int id) const {
        if (id < 0 || id >= static_cast<int>(Bodies.size()) || !Bodies[id])
            throw std::out_of_range("no physics body with id " + std::to_string(id));
        return *Bodies[id];
    }

    void Insert(Body& b) {
        if (b.InWorld || !b.NeedsWorld()) return;
        World.addRigidBody(b.Rigid.get());
        b.InWorld = true;
        if (b.IsDynamic()) Movers.push_back(&b);
    }

    void Extract(Body& b) {
        if (!b.InWorld) return;
        World.removeRigidBody(b.Rigid.get());
        b.InWorld = false;
        std::erase(Movers, &b);
    }

    // Sleeping bodies are not woken by the library when what they rest on moves away or goes:
    // wake those around the body's current place.
    void WakeAround(const Body& b) {
        if (!b.InWorld || !b.Solid) return;
        btVector3 lo, hi;
        b.Rigid->getCollisionShape()->getAabb(b.Rigid->getWorldTransform(), lo, hi);
        const btVector3 reach(0.05f, 0.05f, 0.05f);
        // The broadphase's own box test, over the few dynamic bodies instead of its tree.
        const btDbvtVolume around = btDbvtVolume::FromMM(lo - reach, hi + reach);
        for (Body* other : Movers) {
            if (other->Rigid->isActive()) continue;
            const auto* proxy = static_cast<const btDbvtProxy*>(other->Rigid->getBroadphaseHandle());
            if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, around)) other->Rigid->activate(true);
        }
    }

    // Moves a body placed into solids it may not enter (see SolidsAround) back out of them,
    // along their surfaces' normals, so that it ends up against a wall rather than in it.
    // Its bounds in the broadphase are not renewed here.
    void RecoverFromPenetration(Body& b) {
        if (!b.InWorld || !b.Solid) return;
        for (int iteration = 0; iteration < 4; ++iteration) {
            FindPushes(b);
            if (Found.empty()) return;
            btVector3 total(0, 0, 0);
            for (const auto& [object, push] : Found) total += push;
            btTransform t = b.Rigid->getWorldTransform();
            t.setOrigin(t.getOrigin() + total);
            b.Rigid->setWorldTransform(t);
            // A kinematic body keeps where it came from: the step derives its velocity from it.
            if (!b.IsKinematic()) b.Rigid->setInterpolationWorldTransform(t);
        }
    }

    // The deepest push out of each static or kinematic solid the body overlaps. A capsule
    // against a box (a character at a wall or on the floor) is worked out directly; other
    // pairs by the library's contact test of the two.
    void FindPushes(Body& b) {
        Found.clear();
        btVector3 lo, hi;
        const btCollisionShape* shape = b.Rigid->getCollisionShape();
        const btTransform& pose = b.Rigid->getWorldTransform();
        shape->getAabb(pose, lo, hi);
        Around.Self = &b;
        Around.Found.clear();
        Broadphase.aabbTest(lo, hi, Around);
        const bool capsule = shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        for (const btCollisionObject* other : Around.Found) {
            if (capsule && other->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const auto found =
                    bullet::CapsuleBoxCollision::Find(*static_cast<const btCapsuleShape*>(shape), pose,
                                                      *static_cast<const btBoxShape*>(other->getCollisionShape()),
                                                      other->getWorldTransform(), -PenetrationSlop);
                if (!found.Deep) {
                    for (int i = 0; i < found.Count; ++i) {
                        const auto& p = found.At[static_cast<std::size_t>(i)];
                        AddPush(Found, other, p.Normal * -p.Distance);
                    }
                    continue;
                }
            }
            PenetrationCallback general(b.Rigid.get(), Found);
            World.contactPairTest(b.Rigid.get(), const_cast<btCollisionObject*>(other), general);
        }
    }

    void Stir(Body& b) {
        if (!b.IsKinematic()) return;
        b.MovedSinceStep = true;
        if (b.Stirred) return;
        b.Stirred = true;
        Stirred.push_back(&b);
        b.Rigid->forceActivationState(DISABLE_DEACTIVATION);
    }

    static btTransform ToSim(const Body& b, const Pose& pose) {
        const btTransform t = ToBt(pose);
        return b.Offset ? t * b.Local : t;
    }

    static Pose FromSim(const Body& b, const btTransform& t) {
        if (!b.Offset) return ToPose(t);
        if (t == b.PlacedSim) return b.Placed;
        return ToPose(t * b.LocalInverse);
    }

    // Puts the body at the pose; with `still`, as if it had been there all along (no motion
    // from the old place).
    static void Place(Body& b, const Pose& pose, bool still) {
        const btTransform t = ToSim(b, pose);
        b.Rigid->setWorldTransform(t);
        if (still) b.Rigid->setInterpolationWorldTransform(t);
        b.Placed = pose;
        b.PlacedSim = t;
    }

    static void SetLocal(Body& b, const Pose& local) {
        b.Offset = !(local == Pose{});
        b.Local = b.Offset ? ToBt(local) : btTransform::getIdentity();
        b.LocalInverse = b.Local.inverse();
    }

    void BuildShape(Body& b) {
        b.Children.clear();
        b.Solid = !b.Parts.empty();
        SetLocal(b, Pose{});
        if (b.Parts.empty()) {
            b.Root = std::make_unique<btEmptyShape>();
        } else if (b.Parts.size() == 1) {
            b.Root = MakeShape(b.Parts[0].Shape);
            SetLocal(b, b.Parts[0].Local);
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.Parts.size()));
            for (const ShapePart& part : b.Parts) {
                b.Children.push_back(MakeShape(part.Shape));
                compound->addChildShape(ToBt(part.Local), b.Children.back().get());
            }
            b.Root = std::move(compound);
        }
        if (b.Rigid) b.Rigid->setCollisionShape(b.Root.get());
    }

    void ApplySettings(Body& b) {
        btRigidBody& r = *b.Rigid;
        const BodySettings& s = b.Settings;
        int flags =
            r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.Type == BodySettings::Kind::Dynamic) {
            const btScalar mass = std::max(s.Mass, 1e-4f);
            btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
            if (b.Solid) b.Root->calculateLocalInertia(mass, inertia);
            r.setMassProps(mass, inertia);
            if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        } else {
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
            flags |= s.Type == BodySettings::Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                          : btCollisionObject::CF_KINEMATIC_OBJECT;
            // A kinematic body must be awake while it moves, to push what it moves into; at
            // rest it sleeps (what touches it is still stopped by it).
            if (s.Type == BodySettings::Kind::Kinematic)
                r.forceActivationState(b.Stirred ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        }
        r.setCollisionFlags(flags);
        // A body that cannot turn has no spin for the gyroscopic term to act on: not worked out.
        const bool turns = !(s.FreezeRotation.x && s.FreezeRotation.y && s.FreezeRotation.z);
        r.setFlags(turns ? r.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                         : r.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        r.setLinearFactor(AxisFactor(s.FreezePosition));
        r.setAngularFactor(AxisFactor(s.FreezeRotation));
        // A frozen axis holds still from now on: the speed the body had along it goes too.
        // Kept, it would drift on at that speed, and through the floor it stood on, since no
        // contact can push back along a frozen axis.
        r.setLinearVelocity(r.getLinearVelocity() * AxisFactor(s.FreezePosition));
        r.setAngularVelocity(r.getAngularVelocity() * AxisFactor(s.FreezeRotation));
        if (s.UseGravity) {
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(Gravity);
        } else {
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
        r.setDamping(DampingFor(s.Drag), DampingFor(s.AngularDrag));
        r.updateInertiaTensor();
    }
};

DynamicsWorld::DynamicsWorld(const glm::vec3& gravity) : _impl(std::make_unique<Impl>(gravity)), _gravity(gravity) {}

DynamicsWorld::~DynamicsWorld() = default;

int DynamicsWorld::Add(const Pose& pose, const BodySettings& settings, const std::vector<ShapePart>& parts) {
    auto body = std::make_unique<Body>();
    body->Settings = settings;
    body->Parts = parts;
    _impl->BuildShape(*body);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->Root.get());
    info.m_startWorldTransform = Impl::ToSim(*body, pose);
    body->Rigid = std::make_unique<btRigidBody>(info);
    body->Rigid->setUserPointer(body.get());
    body->Placed = pose;
    body->PlacedSim = info.m_startWorldTransform;
    _impl->ApplySettings(*body);

    int id;
    if (!_impl->FreeIds.empty()) {
        id = _impl->FreeIds.back();
        _impl->FreeIds.pop_back();
        _impl->Bodies[id] = std::move(body);
    } else {
        id = static_cast<int>(_impl->Bodies.size());
        _impl->Bodies.push_back(std::move(body));
    }
    _impl->Insert(*_impl->Bodies[id]);
    ++_impl->Count;
    return id;
}

void DynamicsWorld::Remove(int id) {
    Body& b = _impl->Get(id);
    _impl->WakeAround(b);
    _impl->Extract(b);
    if (b.Stirred) std::erase(_impl->Stirred, &b);
    _impl->Bodies[id].reset();
    _impl->FreeIds.push_back(id);
    --_impl->Count;
}

void DynamicsWorld::SetParts(int id, const std::vector<ShapePart>& parts) {
    Body& b = _impl->Get(id);
    if (b.Parts == parts) return;
    // Same shapes in new places (a collider moved on its body): moved in place. The body
    // settles again, and so does what lay on it or lies where its parts are now.
    auto moveParts = [this, &b](auto&& move) {
        _impl->WakeAround(b);
        move();
        if (b.InWorld) _impl->World.updateSingleAabb(b.Rigid.get());
        if (b.IsDynamic()) b.Rigid->activate(true);
        _impl->WakeAround(b);
    };
    auto* compound = dynamic_cast<btCompoundShape*>(b.Root.get());
    bool sameShapes = compound && parts.size() == b.Parts.size();
    for (std::size_t i = 0; sameShapes && i < parts.size(); ++i) sameShapes = parts[i].Shape == b.Parts[i].Shape;
    if (sameShapes) {
        moveParts([&] {
            for (std::size_t i = 0; i < parts.size(); ++i)
                compound->updateChildTransform(static_cast<int>(i), ToBt(parts[i].Local), i + 1 == parts.size());
            b.Parts = parts;
        });
        return;
    }
    // The body stays where it is, also when the simulation now carries its shape elsewhere.
    const Pose pose = GetPose(id);
    const Pose from = Impl::FromSim(b, b.Rigid->getInterpolationWorldTransform());
    auto resettle = [&b, &pose, &from] {
        Impl::Place(b, from, true);
        Impl::Place(b, pose, false);
    };
    if (b.Offset && parts.size() == 1 && b.Parts.size() == 1 && parts[0].Shape == b.Parts[0].Shape &&
        !(parts[0].Local == Pose{})) {
        moveParts([&] {
            b.Parts = parts;
            Impl::SetLocal(b, parts[0].Local);
            resettle();
        });
        return;
    }
    // A body getting its first shape keeps its state (it may have been put to sleep); a body
    // whose shape changes settles again, and so do those around it.
    const bool reshaped = b.Solid;
    const bool wasOffset = b.Offset;
    _impl->WakeAround(b);
    _impl->Extract(b);
    b.Parts = parts;
    _impl->BuildShape(b);
    if (wasOffset || b.Offset) resettle();
    _impl->ApplySettings(b);
    if (reshaped && b.IsDynamic()) b.Rigid->activate(true);
    _impl->Insert(b);
}

void DynamicsWorld::SetSettings(int id, const BodySettings& settings) {
    Body& b = _impl->Get(id);
    if (b.Settings == settings) return;
    const bool kindChanged = b.Settings.Type != settings.Type;
    // The pair filter reads kind and layer only when a pair forms, so the body goes out and in;
    // what rests on it may have to fall through now.
    _impl->WakeAround(b);
    _impl->Extract(b);
    b.Settings = settings;
    _impl->ApplySettings(b);
    if (b.IsDynamic()) b.Rigid->activate(true);
    if (kindChanged) {
        b.Rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.Rigid->setAngularVelocity(btVector3(0, 0, 0));
        b.Rigid->setInterpolationWorldTransform(b.Rigid->getWorldTransform());
        b.Rigid->clearForces();
    }
    _impl->Insert(b);
}

const BodySettings& DynamicsWorld::Settings(int id) const { return _impl->Get(id).Settings; }

void DynamicsWorld::Teleport(int id, const Pose& pose) {
    Body& b = _impl->Get(id);
    _impl->WakeAround(b);
    Impl::Place(b, pose, true);
    if (b.IsDynamic()) b.Rigid->activate(true);
    if (b.InWorld) _impl->World.updateSingleAabb(b.Rigid.get());
    _impl->WakeAround(b);
}

void DynamicsWorld::MoveTo(int id, const Pose& pose) {
    Body& b = _impl->Get(id);
    if (b.Settings.Type == BodySettings::Kind::Dynamic) {
        // A walker, moved every step: what slept on it where it stood wakes; what it walks
        // into is woken by the step (an awake body wakes the island it joins), which also
        // renews its bounds.
        _impl->WakeAround(b);
        Impl::Place(b, pose, true);
        b.Rigid->activate(true);
        _impl->RecoverFromPenetration(b);
        return;
    }
    if (b.Settings.Type == BodySettings::Kind::Static) {
        Teleport(id, pose);
        return;
    }
    // The step derives the kinematic velocity from the interpolation pose to this one. A
    // kinematic walker stops at static walls and slides along them, as a dynamic one does.
    _impl->Stir(b);
    Impl::Place(b, pose, false);
    _impl->RecoverFromPenetration(b);
    if (b.InWorld) _impl->World.updateSingleAabb(b.Rigid.get());
}

Pose DynamicsWorld::GetPose(int id) const {
    const Body& b = _impl->Get(id);
    return Impl::FromSim(b, b.Rigid->getWorldTransform());
}

glm::vec3 DynamicsWorld::Velocity(int id) const { return ToGlm(_impl->Get(id).Rigid->getLinearVelocity()); }

void DynamicsWorld::SetVelocity(int id, const glm::vec3& v) {
    Body& b = _impl->Get(id);
    if (!b.IsDynamic()) return;
    // The library integrates a set velocity even along a frozen axis; the freeze wins here.
    b.Rigid->setLinearVelocity(ToBt(v) * b.Rigid->getLinearFactor());
    if (v != glm::vec3(0.0f)) b.Rigid->activate(true);
}

glm::vec3 DynamicsWorld::AngularVelocity(int id) const { return ToGlm(_impl->Get(id).Rigid->getAngularVelocity()); }

void DynamicsWorld::SetAngularVelocity(int id, const glm::vec3& w) {
    Body& b = _impl->Get(id);
    if (!b.IsDynamic()) return;
    b.Rigid->setAngularVelocity(ToBt(w) * b.Rigid->getAngularFactor());
    if (w != glm::vec3(0.0f)) b.Rigid->activate(true);
}

void DynamicsWorld::AddForce(int id, const glm::vec3& f, ForceMode mode) {
    Body& b = _impl->Get(id);
    if (!b.IsDynamic() || f == glm::vec3(0.0f)) return;
    btRigidBody& r = *b.Rigid;
    const btScalar mass = r.getInvMass() > 0 ? 1 / r.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force: r.applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: r.applyCentralForce(ToBt(f) * mass); break;
        case ForceMode::Impulse: r.applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: r.applyCentralImpulse(ToBt(f) * mass); break;
    }
    r.activate(true);
}

bool DynamicsWorld::IsSleeping(int id) const {
    const Body& b = _impl->Get(id);
    return b.IsDynamic() && b.Rigid->getActivationState() == ISLAND_SLEEPING;
}

void DynamicsWorld::Sleep(int id) {
    Body& b = _impl->Get(id);
    if (!b.IsDynamic()) return;
    b.Rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.Rigid->setAngularVelocity(btVector3(0, 0, 0));
    b.Rigid->setActivationState(ISLAND_SLEEPING);
}

void DynamicsWorld::WakeUp(int id) {
    Body& b = _impl->Get(id);
    if (b.IsDynamic()) b.Rigid->activate(true);
}

void DynamicsWorld::SetLayerMatrix(const LayerMatrix& layers) {
    if (_impl->Layers == layers) return;
    _impl->Layers = layers;
    std::vector<Body*> inWorld;
    for (auto& b : _impl->Bodies)
        if (b && b->InWorld) {
            inWorld.push_back(b.get());
            _impl->Extract(*b);
        }
    for (Body* b : inWorld) {
        _impl->Insert(*b);
        if (b->IsDynamic()) b->Rigid->activate(true);
    }
}

void DynamicsWorld::Step(float dt) {
    for (Body* b : _impl->Stirred) {
        b->MovedThisStep = b->MovedSinceStep;
        b->MovedSinceStep = false;
        // The velocity that takes it from where it was to where it was moved (see DiscreteWorld).
        if (b->IsKinematic()) b->Rigid->saveKinematicState(dt);
    }
    // maxSubSteps 0: one step of exactly dt.
    _impl->World.stepSimulation(dt, 0, dt);
    // Those not moved for this step now have no velocity: they go to sleep.
    std::erase_if(_impl->Stirred, [](Body* b) {
        if (b->IsKinematic() && b->MovedThisStep) return false;
        b->Stirred = false;
        if (b->IsKinematic()) b->Rigid->forceActivationState(ISLAND_SLEEPING);
        return true;
    });
}

std::size_t DynamicsWorld::BodyCount() const { return _impl->Count; }

PhysicsStats DynamicsWorld::Stats() const {
    PhysicsStats s;
    s.Bodies = _impl->Count;
    for (const auto& b : _impl->Bodies) {
        if (!b) continue;
        s.Dynamic += b->Settings.Type == BodySettings::Kind::Dynamic;
        s.Kinematic += b->Settings.Type == BodySettings::Kind::Kinematic;
        s.Shapeless += !b->Solid;
        if (!b->InWorld) continue;
        ++s.InWorld;
        if (b->Settings.Type != BodySettings::Kind::Static && b->Rigid->isActive()) ++s.Awake;
    }
    s.Pairs = static_cast<std::size_t>(_impl->World.getPairCache()->getNumOverlappingPairs());
    const int manifolds = _impl->Dispatcher.getNumManifolds();
    s.Manifolds = static_cast<std::size_t>(manifolds);
    for (int i = 0; i < manifolds; ++i)
        s.Points += static_cast<std::size_t>(_impl->Dispatcher.getManifoldByIndexInternal(i)->getNumContacts());
    return s;
}

}  // namespace engine
