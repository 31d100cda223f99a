#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace engine {

struct PhysicsScene::BodySlot {
    Rigidbody* Comp = nullptr;
    std::uint64_t Serial = 0;
    int Id = -1;
    std::vector<ColliderSlot*> Colliders;  // by serial, so the compound is built in a stable order
    bool PartsDirty = true;
    std::uint64_t Version = 0;  // of the object's transform, as last put into the simulation
    std::optional<glm::vec3> MovePosition;
    std::optional<glm::quat> MoveRotation;
};

struct PhysicsScene::ColliderSlot {
    Collider* Comp = nullptr;
    ColliderKey Key;
    BodySlot* Body = nullptr;
    int StaticId = -1;
    int VolumeId = -1;
    bool Fresh = true;
    bool VolumeStale = true;
    std::uint64_t Version = 0;        // object transform seen by SyncIn
    std::uint64_t VolumeVersion = 0;  // object transform the overlap volume stands at
    // What the simulation was last given.
    ColliderShape Shape;
    glm::vec3 Center{0.0f};
    glm::vec3 Scale{1.0f};
    ColliderShape Scaled;
    bool Trigger = false;
    int Layer = 0;
    Pose World;
    ShapePart Part;
    OverlapWorld::Volume VolumeInfo;
    ColliderShape VolumeShape;
};

namespace {

BodySettings SettingsOf(const Rigidbody& r) {
    BodySettings s;
    s.Type = r.IsKinematic ? BodySettings::Kind::Kinematic : BodySettings::Kind::Dynamic;
    s.Mass = r.Mass;
    s.UseGravity = r.UseGravity;
    s.FreezePosition = {r.FreezePositionX, r.FreezePositionY, r.FreezePositionZ};
    s.FreezeRotation = {r.FreezeRotationX, r.FreezeRotationY, r.FreezeRotationZ};
    s.Drag = r.Drag;
    s.AngularDrag = r.AngularDrag;
    s.Layer = r.Owner().Layer();
    return s;
}

Pose WorldPoseOf(const Object& o, const glm::vec3& center) { return {o.TransformPoint(center), o.Rotation()}; }

Pose ObjectPose(const Object& o) { return {o.Position(), o.Rotation()}; }

// The collider's place relative to its body's origin, from the chain of local transforms in
// between: moving the body alone never changes it, not even by rounding.
Pose RelativePose(const Object& o, const Object& bodyObject, const glm::vec3& center) {
    glm::mat4 m(1.0f);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Object* p = &o; p && p != &bodyObject; p = p->Parent()) {
        m = p->LocalMatrix() * m;
        q = p->LocalRotation() * q;
    }
    const glm::vec3 inBody(m * glm::vec4(center, 1.0f));
    return {bodyObject.LossyScale() * inBody, glm::normalize(q)};
}

}  // namespace

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene() {
    for (auto& [serial, cs] : _colliders) {
        cs->Comp->_serial = 0;
        cs->Comp->_physics = nullptr;
    }
    for (auto& [serial, bs] : _bodies) {
        bs->Comp->_serial = 0;
        bs->Comp->_physics = nullptr;
    }
}

std::uint64_t PhysicsScene::SerialOf(const Collider& collider) { return collider._serial; }

ColliderKey PhysicsScene::KeyOf(const Collider& collider) { return {collider.Owner().Id(), collider._serial}; }

PhysicsScene::BodySlot* PhysicsScene::SlotOf(const Rigidbody* body) const {
    if (!body || body->_serial == 0) return nullptr;
    auto it = _bodies.find(body->_serial);
    return it == _bodies.end() ? nullptr : it->second.get();
}

int PhysicsScene::BodyIdOf(const Rigidbody& body) const {
    const BodySlot* bs = SlotOf(&body);
    return bs ? bs->Id : -1;
}

Rigidbody* PhysicsScene::FindBody(const Object& object) const {
    for (const Object* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && r->IsActiveAndEnabled() && SlotOf(r)) return r;
    return nullptr;
}

void PhysicsScene::AddBody(Rigidbody& body) {
    if (SlotOf(&body)) return;
    auto bs = std::make_unique<BodySlot>();
    bs->Comp = &body;
    bs->Serial = ++_nextSerial;
    const Object& o = body.Owner();
    bs->Id = _dynamics.Add(ObjectPose(o), SettingsOf(body), {});
    bs->Version = o.TransformVersion();
    body._serial = bs->Serial;
    _bodyOrder.push_back(bs.get());  // serials only grow: the list stays in their order
    _bodies.emplace(bs->Serial, std::move(bs));
    _ownersDirty = true;
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    BodySlot* bs = SlotOf(&body);
    if (!bs) return;
    for (ColliderSlot* cs : bs->Colliders) {
        cs->Body = nullptr;
        cs->VolumeStale = true;
    }
    _dynamics.Remove(bs->Id);
    body._serial = 0;
    const std::uint64_t serial = bs->Serial;
    std::erase(_bodyOrder, bs);
    _bodies.erase(serial);
    _ownersDirty = true;
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider._serial != 0 && _colliders.count(collider._serial)) return;
    auto cs = std::make_unique<ColliderSlot>();
    cs->Comp = &collider;
    cs->Key = {collider.Owner().Id(), ++_nextSerial};
    collider._serial = cs->Key.Serial;
    _colliderOrder.push_back(cs.get());
    _colliders.emplace(cs->Key.Serial, std::move(cs));
}

std::vector<ContactEvent> PhysicsScene::RemoveCollider(Collider& collider) {
    auto it = _colliders.find(collider._serial);
    if (collider._serial == 0 || it == _colliders.end()) return {};
    ColliderSlot& cs = *it->second;
    std::vector<ContactEvent> events;
    for (const auto& ended : _contacts.Forget(cs.Key.Serial)) {
        ContactEvent e = MakeEvent(false, ended.Pair);
        e.ListenerA = ended.Heard.A;
        e.ListenerB = ended.Heard.B;
        events.push_back(std::move(e));
    }
    if (cs.VolumeId >= 0) _overlaps.Remove(cs.VolumeId);
    if (cs.StaticId >= 0) _dynamics.Remove(cs.StaticId);
    Attach(cs, nullptr);
    std::erase(_colliderOrder, &cs);
    _colliders.erase(it);
    collider._serial = 0;
    return events;
}

void PhysicsScene::Attach(ColliderSlot& cs, BodySlot* body) {
    if (cs.Body) {
        auto& list = cs.Body->Colliders;
        list.erase(std::remove(list.begin(), list.end(), &cs), list.end());
        cs.Body->PartsDirty = true;
    }
    cs.Body = body;
    if (body) {
        auto& list = body->Colliders;
        auto at = std::lower_bound(list.begin(), list.end(), &cs, [](const ColliderSlot* a, const ColliderSlot* b) {
            return a->Key.Serial < b->Key.Serial;
        });
        list.insert(at, &cs);
        body->PartsDirty = true;
    }
    cs.VolumeStale = true;
}

void PhysicsScene::SyncIn(std::uint64_t structureVersion) {
    _structureChanged = structureVersion == 0 || structureVersion != _structureVersion;
    _structureVersion = structureVersion;
    for (ColliderSlot* cs : _colliderOrder) SyncCollider(*cs);
    _ownersDirty = false;
    for (BodySlot* bs : _bodyOrder) SyncBody(*bs);
}

void PhysicsScene::SyncCollider(ColliderSlot& cs) {
    const Collider& c = *cs.Comp;
    const Object& o = c.Owner();
    const std::uint64_t version = o.TransformVersion();
    // Most colliders, most steps: nothing about them changed, so nothing below would.
    if (!cs.Fresh && !_ownersDirty && !cs.VolumeStale && version == cs.Version && c.IsTrigger == cs.Trigger &&
        o.Layer() == cs.Layer && c.Center == cs.Center && c.Shape() == cs.Shape)
        return;
    // A re-parented object has a new transform version too, so this also catches new owners;
    // a move alone, with the scene's structure as it was, changes no owner.
    const bool moved = cs.Fresh || version != cs.Version;
    bool attachChanged = cs.Fresh;
    if (cs.Fresh || _ownersDirty || (moved && _structureChanged)) {
        BodySlot* body = SlotOf(FindBody(o));
        if (body != cs.Body) {
            Attach(cs, body);
            attachChanged = true;
        }
    }

    const ColliderShape shape = c.Shape();
    bool geometry = cs.Fresh || shape != cs.Shape || c.Center != cs.Center;
    if (moved) {
        const glm::vec3 scale = o.LossyScale();
        if (scale != cs.Scale) {
            cs.Scale = scale;
            geometry = true;
        }
    }
    if (geometry) {
        cs.Shape = shape;
        cs.Center = c.Center;
        cs.Scaled = shape.Scaled(cs.Scale);
    }
    const bool triggerChanged = c.IsTrigger != cs.Trigger;
    cs.Trigger = c.IsTrigger;
    cs.Layer = o.Layer();
    if (moved || geometry) cs.World = WorldPoseOf(o, cs.Center);
    cs.Version = version;
    cs.Fresh = false;

    if (cs.Body) {
        if (triggerChanged) cs.Body->PartsDirty = true;
        if (!cs.Trigger && (moved || geometry || attachChanged || triggerChanged)) {
            const ShapePart part{cs.Scaled, RelativePose(o, cs.Body->Comp->Owner(), cs.Center)};
            if (part != cs.Part) {
                cs.Part = part;
                cs.Body->PartsDirty = true;
            }
        }
    }
    SyncStatic(cs, geometry, moved);
    SyncVolume(cs);
}

void PhysicsScene::SyncStatic(ColliderSlot& cs, bool geometryChanged, bool moved) {
    if (cs.Body || cs.Trigger) {
        if (cs.StaticId >= 0) _dynamics.Remove(cs.StaticId);
        cs.StaticId = -1;
        return;
    }
    BodySettings settings;
    settings.Type = BodySettings::Kind::Static;
    settings.UseGravity = false;
    settings.Layer = cs.Layer;
    if (cs.StaticId < 0) {
        cs.StaticId = _dynamics.Add(cs.World, settings, {ShapePart{cs.Scaled, Pose{}}});
        return;
    }
    // The layer is all of a static body's settings that can change.
    if (_dynamics.Settings(cs.StaticId).Layer != cs.Layer) _dynamics.SetSettings(cs.StaticId, settings);
    if (geometryChanged) _dynamics.SetParts(cs.StaticId, {ShapePart{cs.Scaled, Pose{}}});
    if (moved || geometryChanged) _dynamics.Teleport(cs.StaticId, cs.World);
}

void PhysicsScene::SyncVolume(ColliderSlot& cs) {
    const OverlapWorld::Volume info{cs.Key.Serial, cs.Layer, cs.Trigger, cs.Body ? cs.Body->Serial : 0};
    const bool same = cs.VolumeId >= 0 && !cs.VolumeStale && cs.VolumeShape == cs.Scaled &&
                      cs.VolumeInfo.Layer == info.Layer && cs.VolumeInfo.Trigger == info.Trigger &&
                      cs.VolumeInfo.Body == info.Body;
    if (same) return;
    // The pair filter reads the volume's flags only when a pair forms: a changed volume goes
    // out and comes back in.
    if (cs.VolumeId >= 0) _overlaps.Remove(cs.VolumeId);
    cs.VolumeId = _overlaps.Add(cs.Scaled, cs.World, info);
    cs.VolumeInfo = info;
    cs.VolumeShape = cs.Scaled;
    cs.VolumeVersion = cs.Version;
    cs.VolumeStale = false;
}

void PhysicsScene::SyncBody(BodySlot& bs) {
    const Object& o = bs.Comp->Owner();
    _dynamics.SetSettings(bs.Id, SettingsOf(*bs.Comp));
    if (bs.PartsDirty) {
        std::vector<ShapePart> parts;
        for (const ColliderSlot* cs : bs.Colliders)
            if (!cs->Trigger) parts.push_back(cs->Part);
        _dynamics.SetParts(bs.Id, parts);
        bs.PartsDirty = false;
    }
    if (o.TransformVersion() != bs.Version) {
        _dynamics.Teleport(bs.Id, ObjectPose(o));
        bs.Version = o.TransformVersion();
    }
    if (bs.MovePosition || bs.MoveRotation) {
        Pose target = _dynamics.GetPose(bs.Id);
        if (bs.MovePosition) target.Position = *bs.MovePosition;
        if (bs.MoveRotation) target.Rotation = glm::normalize(*bs.MoveRotation);
        _dynamics.MoveTo(bs.Id, target);
    }
}

void PhysicsScene::Step(float dt) { _dynamics.Step(dt); }

std::vector<ContactEvent> PhysicsScene::SyncOut() {
    for (BodySlot* bs : _bodyOrder) {
        Object& o = bs->Comp->Owner();
        const BodySettings::Kind kind = _dynamics.Settings(bs->Id).Type;
        const bool moved = bs->MovePosition || bs->MoveRotation;
        const bool simulated = kind == BodySettings::Kind::Dynamic && !_dynamics.IsSleeping(bs->Id);
        if (simulated || moved) {
            const Pose p = _dynamics.GetPose(bs->Id);
            const bool shifted = p.Position != o.Position();
            const bool turned = p.Rotation != o.Rotation();
            if (shifted && turned)
                o.SetPositionAndRotation(p.Position, p.Rotation);
            else if (shifted)
                o.SetPosition(p.Position);
            else if (turned)
                o.SetRotation(p.Rotation);
        }
        bs->Version = o.TransformVersion();
        bs->MovePosition.reset();
        bs->MoveRotation.reset();
    }

    for (ColliderSlot* cs : _colliderOrder) {
        if (cs->VolumeId < 0) continue;
        const Object& o = cs->Comp->Owner();
        if (o.TransformVersion() == cs->VolumeVersion) continue;
        _overlaps.SetPose(cs->VolumeId, WorldPoseOf(o, cs->Center));
        cs->VolumeVersion = o.TransformVersion();
    }

    std::vector<ContactPair> overlapping;
    for (const auto& [a, b] : _overlaps.Detect()) {
        auto ca = _colliders.find(a);
        auto cb = _colliders.find(b);
        if (ca != _colliders.end() && cb != _colliders.end())
            overlapping.push_back(ContactPair::Of(ca->second->Key, cb->second->Key));
    }
    ContactTracker::Changes changes = _contacts.Update(std::move(overlapping));
    std::vector<ContactEvent> events;
    for (const auto& ended : changes.Ended) {
        ContactEvent e = MakeEvent(false, ended.Pair);
        e.ListenerA = ended.Heard.A;
        e.ListenerB = ended.Heard.B;
        events.push_back(std::move(e));
    }
    for (const ContactPair& begun : changes.Begun) events.push_back(MakeEvent(true, begun));
    return events;
}

ContactEvent PhysicsScene::MakeEvent(bool begin, const ContactPair& pair) const {
    ContactEvent e;
    e.Begin = begin;
    e.Pair = pair;
    auto side = [this](std::uint64_t serial, Ref<Collider>& collider, std::uint64_t& listener) {
        auto it = _colliders.find(serial);
        if (it == _colliders.end()) return;
        const ColliderSlot& cs = *it->second;
        collider = cs.Comp;
        const Object* bodyObject = cs.Body ? &cs.Body->Comp->Owner() : nullptr;
        listener = bodyObject && bodyObject != &cs.Comp->Owner() ? bodyObject->Id() : 0;
    };
    side(pair.A.Serial, e.A, e.ListenerA);
    side(pair.B.Serial, e.B, e.ListenerB);
    return e;
}

void PhysicsScene::SetLayerMatrix(const LayerMatrix& layers) {
    _dynamics.SetLayerMatrix(layers);
    _overlaps.SetLayerMatrix(layers);
}

void PhysicsScene::SetMoveTarget(const Rigidbody& body, const std::optional<glm::vec3>& position,
                                 const std::optional<glm::quat>& rotation) {
    BodySlot* bs = SlotOf(&body);
    if (!bs) return;
    if (position) bs->MovePosition = position;
    if (rotation) bs->MoveRotation = rotation;
}

}  // namespace engine
