/*
 * Carries rigid bodies and colliders between scene objects and two simulations, one for solid
 * dynamics and one for overlaps. A frame runs SyncIn, Step, SyncOut: SyncIn compares components
 * with what the simulations were last given and passes on differences, Step advances the dynamics,
 * and SyncOut writes poses back, places overlap volumes and turns overlaps into begin and end
 * events. Components are tied to recycled slots by serials from one growing counter, which keeps
 * the order lists sorted for binary search. Transform versions tell a move made by the game from
 * one written back here.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace engine {

struct PhysicsScene::BodySlot {
    // Null while the slot waits in the free list.
    Rigidbody* Comp = nullptr;
    std::uint64_t Serial = 0;
    int Id = -1;
    std::vector<ColliderSlot*> Colliders;  // by serial, so the compound is built in a stable order
    std::vector<ShapePart> Parts;          // what SetParts was last given (a kept buffer)
    // Set when a collider joins, leaves or changes its part; SyncBody then rebuilds the whole
    // compound and clears it.
    bool PartsDirty = true;
    std::uint64_t Version = 0;  // of the object's transform, as last put into the simulation
    BodySettings Given;         // the settings the simulation was last given
    // Targets set by SetMoveTarget. SyncBody hands them to the simulation, and SyncOut clears them
    // after the step.
    std::optional<glm::vec3> MovePosition;
    std::optional<glm::quat> MoveRotation;
};

// A collider's slot watches its object's moves (MoveWatch), for placing its overlap volume.
struct PhysicsScene::ColliderSlot : MoveWatch {
    Collider* Comp = nullptr;
    ColliderKey Key;
    // The nearest active body on the object or its ancestors, or null when there is none; a solid
    // collider without one gets a static body of its own.
    BodySlot* Body = nullptr;
    // The collider's own body in the dynamics, -1 while it is a trigger or belongs to a rigid
    // body.
    int StaticId = -1;
    int VolumeId = -1;
    // True until the first SyncCollider, which must not trust the comparisons below: a default
    // value here could happen to equal the component's.
    bool Fresh = true;
    // Forces SyncVolume to replace the volume, as when the owning body changes.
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
    // Place and shape within the body's compound. It is not refreshed while the collider is a
    // trigger, so it is worked out again when the collider turns solid.
    ShapePart Part;
    Pose StaticPose;  // where its static body stands
    OverlapWorld::Volume VolumeInfo;
    ColliderShape VolumeShape;
    Pose VolumePose;
};

namespace {

std::uint64_t SerialOfSlot(const PhysicsScene::BodySlot& s) { return s.Serial; }
std::uint64_t SerialOfSlot(const PhysicsScene::ColliderSlot& s) { return s.Key.Serial; }

// A slot taken from the free list starts as a new one would.
void Reset(PhysicsScene::ColliderSlot& cs) {
    cs.Comp = nullptr;
    cs.Key = {};
    cs.Body = nullptr;
    cs.StaticId = -1;
    cs.VolumeId = -1;
    cs.Fresh = true;
    cs.VolumeStale = true;
    cs.Version = 0;
    cs.VolumeVersion = 0;
    cs.Shape = {};
    cs.Center = glm::vec3(0.0f);
    cs.Scale = glm::vec3(1.0f);
    cs.Scaled = {};
    cs.Trigger = false;
    cs.Layer = 0;
    cs.Part = {};
    cs.StaticPose = {};
    cs.VolumeInfo = {};
    cs.VolumeShape = {};
    cs.VolumePose = {};
}

// Its lists keep their room, so a recycled body allocates nothing.
void Reset(PhysicsScene::BodySlot& bs) {
    bs.Colliders.clear();
    bs.Parts.clear();
    // Comp, Serial, Id, Version and Given keep their old values here, because AddBody overwrites
    // all five right after taking the slot.
    bs.PartsDirty = true;
    bs.MovePosition.reset();
    bs.MoveRotation.reset();
}

// A slot from the free list when there is one (reset as new), else a new one.
template <class Slot>
Slot* TakeSlot(std::vector<std::unique_ptr<Slot>>& slots, std::vector<Slot*>& free) {
    // Slots are held through unique_ptr, so the raw pointers kept in the order lists and in other
    // slots stay valid when this vector grows.
    if (free.empty()) return slots.emplace_back(std::make_unique<Slot>()).get();
    Slot* slot = free.back();
    free.pop_back();
    Reset(*slot);
    return slot;
}

BodySettings SettingsOf(const Rigidbody& r) {
    BodySettings s;
    s.Type = r.IsKinematic ? BodySettings::Kind::Kinematic : BodySettings::Kind::Dynamic;
    s.Mass = r.Mass;
    s.UseGravity = r.UseGravity;
    s.FreezePosition = {r.FreezePositionX, r.FreezePositionY, r.FreezePositionZ};
    s.FreezeRotation = {r.FreezeRotationX, r.FreezeRotationY, r.FreezeRotationZ};
    s.Drag = r.Drag;
    s.AngularDrag = r.AngularDrag;
    // The layer is that of the body's own object. A collider on a child object may have another
    // layer, which its overlap volume uses instead.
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
        // Walking upwards, each parent goes on the left: for a collider two levels below the body
        // this gives parent * child. The loop stops before the body's own matrix.
        m = p->LocalMatrix() * m;
        q = p->LocalRotation() * q;
    }
    const glm::vec3 inBody(m * glm::vec4(center, 1.0f));
    // A body's pose holds no scale, so the body object's scale is applied to the offset here. For
    // a collider on the body object itself the loop does not run: with scale 2 and centre (1, 0,
    // 0) the part sits at (2, 0, 0), unrotated.
    return {bodyObject.LossyScale() * inBody, glm::normalize(q)};
}

}  // namespace

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene() {
    // Components may outlive the scene, so their back pointers are cleared. Serial 0 marks a
    // component as unregistered, and the lookups here then return null for it.
    for (ColliderSlot* cs : _colliderOrder) {
        _moves.Unwatch(*cs);
        cs->Comp->_serial = 0;
        cs->Comp->_physics = nullptr;
    }
    for (BodySlot* bs : _bodyOrder) {
        bs->Comp->_serial = 0;
        bs->Comp->_physics = nullptr;
    }
}

std::uint64_t PhysicsScene::SerialOf(const Collider& collider) { return collider._serial; }

ColliderKey PhysicsScene::KeyOf(const Collider& collider) { return {collider.Owner().Id(), collider._serial}; }

namespace {

template <class Slot>
Slot* BySerial(const std::vector<Slot*>& order, std::uint64_t serial) {
    // Binary search, which relies on the list being in ascending order of serial. New slots are
    // appended with a larger serial than any before, and erasing keeps the order.
    auto it = std::lower_bound(order.begin(), order.end(), serial,
                               [](const Slot* s, std::uint64_t key) { return SerialOfSlot(*s) < key; });
    return it != order.end() && SerialOfSlot(**it) == serial ? *it : nullptr;
}

}  // namespace

PhysicsScene::BodySlot* PhysicsScene::SlotOf(const Rigidbody* body) const {
    if (!body || body->_serial == 0) return nullptr;
    return BySerial(_bodyOrder, body->_serial);
}

PhysicsScene::ColliderSlot* PhysicsScene::ColliderBySerial(std::uint64_t serial) const {
    return serial == 0 ? nullptr : BySerial(_colliderOrder, serial);
}

int PhysicsScene::BodyIdOf(const Rigidbody& body) const {
    const BodySlot* bs = SlotOf(&body);
    return bs ? bs->Id : -1;
}

Rigidbody* PhysicsScene::FindBody(const Object& object) const {
    BodySlot* bs = FindBodySlot(object);
    return bs ? bs->Comp : nullptr;
}

PhysicsScene::BodySlot* PhysicsScene::FindBodySlot(const Object& object) const {
    const auto less = [](const std::pair<const Object*, BodySlot*>& e, const Object* o) {
        // std::less gives a total order even for pointers to unrelated objects, which the built-in
        // < does not promise. The insertion in AddBody must use the same order.
        return std::less<const Object*>()(e.first, o);
    };
    for (const Object* o = &object; o; o = o->Parent()) {
        auto it = std::lower_bound(_bodyOwners.begin(), _bodyOwners.end(), o, less);
        if (it == _bodyOwners.end() || it->first != o) continue;
        // Bodies on the same object stand next to each other in the sorted list, so looking at the
        // next entry is enough to find out whether there are several.
        const bool several = std::next(it) != _bodyOwners.end() && std::next(it)->first == o;
        // A lone inactive body fails this test too; the loop below then finds no active body and
        // the search goes on to the parent.
        if (!several && it->second->Comp->IsActiveAndEnabled()) return it->second;
        // More than one body on the object: the first in component order.
        for (const auto& c : o->Components())
            if (auto* r = c->As<Rigidbody>(); r && r->IsActiveAndEnabled())
                if (BodySlot* slot = SlotOf(r)) return slot;
    }
    return nullptr;
}

void PhysicsScene::AddBody(Rigidbody& body) {
    if (SlotOf(&body)) return;
    BodySlot* bs = TakeSlot(_bodySlots, _freeBodies);
    bs->Comp = &body;
    bs->Serial = ++_nextSerial;
    const Object& o = body.Owner();
    bs->Given = SettingsOf(body);
    // The body starts without parts. Its slot has PartsDirty set, so the next SyncIn gathers its
    // colliders and gives it a shape.
    bs->Id = _dynamics.Add(ObjectPose(o), bs->Given, {});
    // Noting the version now keeps the first SyncBody from teleporting the body to where it
    // already stands, unless the object is moved in between.
    bs->Version = o.TransformVersion();
    body._serial = bs->Serial;
    _bodyOrder.push_back(bs);  // serials only grow: the list stays in their order
    const std::pair<const Object*, BodySlot*> owner{&o, bs};
    _bodyOwners.insert(
        std::upper_bound(_bodyOwners.begin(), _bodyOwners.end(), owner,
                         [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); }),
        owner);
    // Colliders at or below this object may now belong to this body, so the next SyncIn looks up
    // the owner of every collider again.
    _ownersDirty = true;
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    BodySlot* bs = SlotOf(&body);
    if (!bs) return;
    // The slot is about to be recycled, so no collider may keep pointing at it. At the next SyncIn
    // they find another body further up, or the solid ones become static.
    for (ColliderSlot* cs : bs->Colliders) {
        cs->Body = nullptr;
        cs->VolumeStale = true;
    }
    _dynamics.Remove(bs->Id);
    body._serial = 0;
    std::erase(_bodyOrder, bs);
    std::erase_if(_bodyOwners, [bs](const auto& e) { return e.second == bs; });
    bs->Comp = nullptr;
    _freeBodies.push_back(bs);
    _ownersDirty = true;
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (ColliderBySerial(collider._serial)) return;
    ColliderSlot* cs = TakeSlot(_colliderSlots, _freeColliders);
    cs->Comp = &collider;
    // The first serial handed out is 1, as the counter is raised before use, which leaves 0 free
    // to mean unregistered. Bodies draw from the same counter.
    cs->Key = {collider.Owner().Id(), ++_nextSerial};
    collider._serial = cs->Key.Serial;
    _colliderOrder.push_back(cs);
    // Only the registration happens here; the slot is Fresh, so the static body or compound part
    // and the overlap volume are made by the next SyncIn.
    _moves.Watch(*cs, collider.Owner());
}

std::vector<ContactEvent> PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderSlot* found = ColliderBySerial(collider._serial);
    if (!found) return {};
    ColliderSlot& cs = *found;
    std::vector<ContactEvent> events;
    // The contacts end at once instead of at the next SyncOut. This must come before the slot
    // leaves _colliderOrder, since MakeEvent looks the collider up there by serial.
    for (const auto& ended : _contacts.Forget(cs.Key.Serial)) {
        ContactEvent e = MakeEvent(false, ended.Pair);
        // The listeners recorded with the contact replace those MakeEvent worked out from the
        // present body, which may have changed since.
        e.ListenerA = ended.Heard.A;
        e.ListenerB = ended.Heard.B;
        events.push_back(std::move(e));
    }
    if (cs.VolumeId >= 0) _overlaps.Remove(cs.VolumeId);
    if (cs.StaticId >= 0) _dynamics.Remove(cs.StaticId);
    // Takes the collider out of its body's list and marks the compound dirty, so that the next
    // SyncBody rebuilds it without this part.
    Attach(cs, nullptr);
    _moves.Unwatch(cs);
    std::erase(_colliderOrder, &cs);
    cs.Comp = nullptr;
    _freeColliders.push_back(&cs);
    collider._serial = 0;
    return events;
}

void PhysicsScene::Attach(ColliderSlot& cs, BodySlot* body) {
    if (cs.Body) {
        auto& list = cs.Body->Colliders;
        list.erase(std::remove(list.begin(), list.end(), &cs), list.end());
        // Both the body left and the body joined need a new compound, so a move from one to the
        // other marks two bodies dirty.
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
    // Version 0 counts as unknown: the structure is then taken as changed, and moved colliders
    // look up their owner again.
    _structureChanged = structureVersion == 0 || structureVersion != _structureVersion;
    _structureVersion = structureVersion;
    // Colliders go first, because SyncCollider updates the parts and the dirty flags that SyncBody
    // reads. With the order reversed, a changed shape would reach its body one step late.
    for (ColliderSlot* cs : _colliderOrder) SyncCollider(*cs);
    // Cleared only after the whole collider loop, since each collider has to see it.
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
        BodySlot* body = FindBodySlot(o);
        if (body != cs.Body) {
            Attach(cs, body);
            attachChanged = true;
        }
    }

    const ColliderShape shape = c.Shape();
    // Geometry is what calls for a new scaled shape or part; a plain move or turn of the object
    // leaves it false.
    bool geometry = cs.Fresh || shape != cs.Shape || c.Center != cs.Center;
    if (moved) {
        const glm::vec3 scale = o.LossyScale();
        // The scale is read again only for a new transform version, which spares unmoved colliders
        // the lookup.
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
    cs.Version = version;
    cs.Fresh = false;

    if (cs.Body) {
        // SyncBody leaves triggers out of the compound, so switching either way changes the list
        // of parts even if the part itself is the same.
        if (triggerChanged) cs.Body->PartsDirty = true;
        if (!cs.Trigger && (moved || geometry || attachChanged || triggerChanged)) {
            const ShapePart part{cs.Scaled, RelativePose(o, cs.Body->Comp->Owner(), cs.Center)};
            // A collider that rides along with its body gets a new version but an equal relative
            // pose, so the compound is not rebuilt for it.
            if (part != cs.Part) {
                cs.Part = part;
                cs.Body->PartsDirty = true;
            }
        }
    }
    SyncStatic(cs, geometry);
    SyncVolume(cs);
}

// The world pose of a collider is worked out only where it is needed (a static body, a new
// overlap volume): most colliders that move ride on a body, whose pose the simulation has.
void PhysicsScene::SyncStatic(ColliderSlot& cs, bool geometryChanged) {
    // A collider on a body is solid through that body's compound, and a trigger is not solid at
    // all; neither may leave a static body behind.
    if (cs.Body || cs.Trigger) {
        if (cs.StaticId >= 0) _dynamics.Remove(cs.StaticId);
        cs.StaticId = -1;
        return;
    }
    BodySettings settings;
    settings.Type = BodySettings::Kind::Static;
    settings.UseGravity = false;
    settings.Layer = cs.Layer;
    const Pose world = WorldPoseOf(cs.Comp->Owner(), cs.Center);
    if (cs.StaticId < 0) {
        // The part has an identity pose because the collider's centre is already in the body's
        // world pose; giving it here too would shift the shape twice.
        _partBuffer.assign(1, ShapePart{cs.Scaled, Pose{}});
        cs.StaticId = _dynamics.Add(world, settings, _partBuffer);
        cs.StaticPose = world;
        return;
    }
    // The layer is all of a static body's settings that can change.
    if (_dynamics.Settings(cs.StaticId).Layer != cs.Layer) _dynamics.SetSettings(cs.StaticId, settings);
    if (geometryChanged) {
        _partBuffer.assign(1, ShapePart{cs.Scaled, Pose{}});
        _dynamics.SetParts(cs.StaticId, _partBuffer);
    }
    if (world != cs.StaticPose) {
        _dynamics.Teleport(cs.StaticId, world);
        cs.StaticPose = world;
    }
}

void PhysicsScene::SyncVolume(ColliderSlot& cs) {
    // The collider's serial is the volume's key, so the keys Detect reports can be looked up with
    // ColliderBySerial. Body 0 stands for no body, which no real serial equals.
    const OverlapWorld::Volume info{cs.Key.Serial, cs.Layer, cs.Trigger, cs.Body ? cs.Body->Serial : 0};
    const bool same = cs.VolumeId >= 0 && !cs.VolumeStale && cs.VolumeShape == cs.Scaled &&
                      cs.VolumeInfo.Layer == info.Layer && cs.VolumeInfo.Trigger == info.Trigger &&
                      cs.VolumeInfo.Body == info.Body;
    if (same) return;
    // The pair filter reads the volume's flags only when a pair forms: a changed volume goes
    // out and comes back in.
    if (cs.VolumeId >= 0) _overlaps.Remove(cs.VolumeId);
    const Pose world = WorldPoseOf(cs.Comp->Owner(), cs.Center);
    cs.VolumeId = _overlaps.Add(cs.Scaled, world, info);
    cs.VolumeInfo = info;
    cs.VolumeShape = cs.Scaled;
    cs.VolumePose = world;
    // Marks this transform as already placed, so PlaceVolume does nothing until the object's
    // version changes again.
    cs.VolumeVersion = cs.Version;
    cs.VolumeStale = false;
}

void PhysicsScene::PlaceVolume(ColliderSlot& cs) {
    if (cs.VolumeId < 0) return;
    const Object& o = cs.Comp->Owner();
    if (o.TransformVersion() == cs.VolumeVersion) return;
    cs.VolumeVersion = o.TransformVersion();
    // Set again to where it stood (a stack laid out anew, say): the volume stays, and so do
    // the verdicts on its pairs.
    const Pose pose = WorldPoseOf(o, cs.Center);
    if (pose == cs.VolumePose) return;
    cs.VolumePose = pose;
    _overlaps.SetPose(cs.VolumeId, pose);
}

void PhysicsScene::SyncBody(BodySlot& bs) {
    const Object& o = bs.Comp->Owner();
    const BodySettings settings = SettingsOf(*bs.Comp);
    if (settings != bs.Given) {
        _dynamics.SetSettings(bs.Id, settings);
        bs.Given = settings;
    }
    if (bs.PartsDirty) {
        bs.Parts.clear();
        // Triggers stay in the body's collider list but add no part. A body with nothing but
        // triggers gets an empty compound and collides with nothing.
        for (const ColliderSlot* cs : bs.Colliders)
            if (!cs->Trigger) bs.Parts.push_back(cs->Part);
        _dynamics.SetParts(bs.Id, bs.Parts);
        bs.PartsDirty = false;
    }
    // SyncOut stores the version after its own write-back, so a difference here means the object
    // was moved from elsewhere since.
    if (o.TransformVersion() != bs.Version) {
        _dynamics.Teleport(bs.Id, ObjectPose(o));
        bs.Version = o.TransformVersion();
    }
    if (bs.MovePosition || bs.MoveRotation) {
        // Read after the teleport above, so a half of the target that was not given keeps the
        // body's current value: with only MovePosition set, the rotation stays as it is.
        Pose target = _dynamics.GetPose(bs.Id);
        if (bs.MovePosition) target.Position = *bs.MovePosition;
        if (bs.MoveRotation) target.Rotation = glm::normalize(*bs.MoveRotation);
        _dynamics.MoveTo(bs.Id, target);
    }
}

void PhysicsScene::Step(float dt) { _dynamics.Step(dt); }

const std::vector<ContactEvent>& PhysicsScene::SyncOut() {
    for (BodySlot* bs : _bodyOrder) {
        const bool moved = bs->MovePosition || bs->MoveRotation;
        Object& o = bs->Comp->Owner();
        // Other bodies are not written back: static poses and those of kinematic bodies without a
        // target come from the objects. A body that had a target is read back because the step may
        // have held it short of the target.
        if (moved || (bs->Given.Type == BodySettings::Kind::Dynamic && !_dynamics.IsSleeping(bs->Id))) {
            const Pose p = _dynamics.GetPose(bs->Id);
            // Only the part that differs is set, so an object whose pose came out unchanged is not
            // touched.
            const bool shifted = p.Position != o.Position();
            const bool turned = p.Rotation != o.Rotation();
            if (shifted && turned)
                o.SetPositionAndRotation(p.Position, p.Rotation);
            else if (shifted)
                o.SetPosition(p.Position);
            else if (turned)
                o.SetRotation(p.Rotation);
            bs->MovePosition.reset();
            bs->MoveRotation.reset();
        }
        // Taken after the write-back, so the next SyncBody does not mistake it for a move by the
        // game and teleport the body.
        bs->Version = o.TransformVersion();
    }

    // The volumes of what moved since they were placed: by the game before the step, by the
    // write-back just now.
    for (MoveWatch* w : _moves.Moved())
        if (w) PlaceVolume(static_cast<ColliderSlot&>(*w));
    _moves.Clear();

    _overlapping.clear();
    for (const auto& [a, b] : _overlaps.Detect()) {
        const ColliderSlot* ca = ColliderBySerial(a);
        const ColliderSlot* cb = ColliderBySerial(b);
        // Detect returns bare serials; the slots supply the full keys, with the object id, that
        // the contact tracker works on.
        if (ca && cb) _overlapping.push_back(ContactPair::Of(ca->Key, cb->Key));
    }
    const ContactTracker::Changes& changes = _contacts.Update(_overlapping);
    _events.clear();
    // Ended contacts are reported ahead of begun ones. The returned list is the scene's own
    // buffer, refilled by the next SyncOut.
    for (const auto& ended : changes.Ended) {
        ContactEvent e = MakeEvent(false, ended.Pair);
        e.ListenerA = ended.Heard.A;
        e.ListenerB = ended.Heard.B;
        _events.push_back(std::move(e));
    }
    for (const ContactPair& begun : changes.Begun) _events.push_back(MakeEvent(true, begun));
    return _events;
}

ContactEvent PhysicsScene::MakeEvent(bool begin, const ContactPair& pair) const {
    ContactEvent e;
    e.Begin = begin;
    e.Pair = pair;
    auto side = [this](std::uint64_t serial, Ref<Collider>& collider, std::uint64_t& listener) {
        const ColliderSlot* cs = ColliderBySerial(serial);
        // With no slot under this serial, the side keeps its default collider and listener.
        if (!cs) return;
        collider = cs->Comp;
        const Object* bodyObject = cs->Body ? &cs->Body->Comp->Owner() : nullptr;
        // The listener is the body's object when that is not the collider's own. For a collider on
        // a child of a body object with id 7 it is 7; for one on the body object itself it is 0.
        listener = bodyObject && bodyObject != &cs->Comp->Owner() ? bodyObject->Id() : 0;
    };
    side(pair.A.Serial, e.A, e.ListenerA);
    side(pair.B.Serial, e.B, e.ListenerB);
    return e;
}

void PhysicsScene::SetLayerMatrix(const LayerMatrix& layers) {
    // Both simulations get the same matrix, so that solid contacts and trigger overlaps follow the
    // same layer rules.
    _dynamics.SetLayerMatrix(layers);
    _overlaps.SetLayerMatrix(layers);
}

void PhysicsScene::SetMoveTarget(const Rigidbody& body, const std::optional<glm::vec3>& position,
                                 const std::optional<glm::quat>& rotation) {
    BodySlot* bs = SlotOf(&body);
    if (!bs) return;
    // An absent value leaves an earlier target in place, so a position and a rotation set by
    // separate calls before the same step are combined, and a repeated one replaces the last.
    if (position) bs->MovePosition = position;
    if (rotation) bs->MoveRotation = rotation;
}

}  // namespace engine
