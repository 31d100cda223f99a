#include "engine/physics/OverlapWorld.h"

#include "engine/physics/BulletConvert.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace engine {

using bullet::MakeShape;
using bullet::ToBt;

namespace {

struct Entry {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;
    OverlapWorld::Volume Info;
    // The pass (see Impl::Pass) before which the volume was last placed.
    std::uint64_t Placed = 0;
};

// A pair's last answer is kept in the pair itself, as the pass that found it (shifted up one)
// and the answer in the low bit. It holds while neither volume has been placed again since.
std::uintptr_t Verdict(std::uint64_t pass, bool overlap) {
    return static_cast<std::uintptr_t>(pass << 1) | (overlap ? 1u : 0u);
}

const Entry* EntryOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const Entry*>(object->getUserPointer()) : nullptr;
}

// Volumes get their bounds when they are added or moved, never in a pass over all of them:
// most volumes (walls, shelves, floor patches) never move.
struct VolumeWorld : btCollisionWorld {
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

// Whether two volumes overlap (penetrate, not just touch). Only a yes or no is needed, so the
// distance between the shapes' cores is enough; the depth of a penetration is looked for only
// when that distance cannot be had: the cores overlap or touch (a point inside a box can come
// back as a distance that is not a number).
bool Penetrate(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    constexpr btScalar CoresApart = 1e-5f;
    if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, guess, result) && result.distance > CoresApart)
        return result.distance < sa->getMarginNonVirtual() + sb->getMarginNonVirtual();
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(sa, ta, sb, tb, guess, result);
}

}  // namespace

struct OverlapWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    VolumeWorld World{&Dispatcher, &Broadphase, &Config};
    LayerMatrix Layers;
    std::vector<std::unique_ptr<Entry>> Entries;
    std::vector<int> FreeIds;
    std::size_t Count = 0;
    // Counts the passes of Detect; a volume placed between two passes is stamped with the
    // number of the last one.
    std::uint64_t Pass = 0;
    std::vector<KeyPair> Found;  // Detect's answer, kept from pass to pass

    Impl() { World.getPairCache()->setOverlapFilterCallback(this); }

    ~Impl() override {
        for (auto& e : Entries)
            if (e) World.removeCollisionObject(e->Object.get());
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = EntryOf(p0);
        const Entry* b = EntryOf(p1);
        if (!a || !b) return false;
        const Volume& va = a->Info;
        const Volume& vb = b->Info;
        if (!va.Trigger && !vb.Trigger) return false;
        if (va.Body == 0 && vb.Body == 0) return false;
        if (va.Body == vb.Body) return false;
        return Layers.Collides(va.Layer, vb.Layer);
    }

    Entry& Get(int id) const {
        if (id < 0 || id >= static_cast<int>(Entries.size()) || !Entries[id])
            throw std::out_of_range("no overlap volume with id " + std::to_string(id));
        return *Entries[id];
    }
};

OverlapWorld::OverlapWorld() : _impl(std::make_unique<Impl>()) {}

OverlapWorld::~OverlapWorld() = default;

int OverlapWorld::Add(const ColliderShape& shape, const Pose& pose, const Volume& volume) {
    auto entry = std::make_unique<Entry>();
    entry->Info = volume;
    entry->Shape = MakeShape(shape);
    // A box is its exact size here (a sphere's and a capsule's margin is their radius): its
    // edges and corners are not rounded off by the margin solids keep for stable contacts.
    if (shape.Type == ColliderShape::Kind::Box) entry->Shape->setMargin(0);
    entry->Object = std::make_unique<btCollisionObject>();
    entry->Object->setCollisionShape(entry->Shape.get());
    entry->Object->setWorldTransform(ToBt(pose));
    entry->Object->setUserPointer(entry.get());
    entry->Object->setCollisionFlags(entry->Object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    entry->Placed = _impl->Pass;
    _impl->World.addCollisionObject(entry->Object.get());

    int id;
    if (!_impl->FreeIds.empty()) {
        id = _impl->FreeIds.back();
        _impl->FreeIds.pop_back();
        _impl->Entries[id] = std::move(entry);
    } else {
        id = static_cast<int>(_impl->Entries.size());
        _impl->Entries.push_back(std::move(entry));
    }
    ++_impl->Count;
    return id;
}

void OverlapWorld::Remove(int id) {
    Entry& e = _impl->Get(id);
    _impl->World.removeCollisionObject(e.Object.get());
    _impl->Entries[id].reset();
    _impl->FreeIds.push_back(id);
    --_impl->Count;
}

void OverlapWorld::SetPose(int id, const Pose& pose) {
    Entry& e = _impl->Get(id);
    e.Object->setWorldTransform(ToBt(pose));
    e.Placed = _impl->Pass;
    _impl->World.updateSingleAabb(e.Object.get());
}

void OverlapWorld::SetLayerMatrix(const LayerMatrix& layers) {
    if (_impl->Layers == layers) return;
    _impl->Layers = layers;
    // Pairs are filtered when they form, so every volume goes out and back in.
    for (auto& e : _impl->Entries)
        if (e) _impl->World.removeCollisionObject(e->Object.get());
    for (auto& e : _impl->Entries)
        if (e) _impl->World.addCollisionObject(e->Object.get());
}

const std::vector<OverlapWorld::KeyPair>& OverlapWorld::Detect() {
    // The broadphase keeps the pairs whose bounds meet (and that pass the filter); each is
    // judged on this pass's geometry alone. A pair neither of whose volumes was placed since
    // it was last judged gets the same answer again: most pairs are a station's zone and a
    // product lying still in it.
    const std::uint64_t pass = ++_impl->Pass;
    _impl->World.computeOverlappingPairs();
    btBroadphasePairArray& pairs = _impl->World.getPairCache()->getOverlappingPairArray();
    std::vector<KeyPair>& out = _impl->Found;
    out.clear();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const auto* a = static_cast<const Entry*>(oa->getUserPointer());
        const auto* b = static_cast<const Entry*>(ob->getUserPointer());
        const auto kept = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
        const std::uint64_t judged = kept >> 1;
        bool overlap;
        if (judged > a->Placed && judged > b->Placed) {
            overlap = (kept & 1u) != 0;
        } else {
            overlap = Penetrate(*oa, *ob);
        }
        pair.m_internalInfo1 = reinterpret_cast<void*>(Verdict(pass, overlap));
        if (!overlap) continue;
        out.emplace_back(std::min(a->Info.Key, b->Info.Key), std::max(a->Info.Key, b->Info.Key));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::size_t OverlapWorld::VolumeCount() const { return _impl->Count; }

}  // namespace engine
