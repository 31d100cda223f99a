#include "engine/physics/OverlapWorld.h"

#include "engine/physics/BulletConvert.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <btBulletCollisionCommon.h>

namespace engine {

using bullet::MakeShape;
using bullet::ToBt;

namespace {

struct Entry {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;
    OverlapWorld::Volume Info;
};

const Entry* EntryOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const Entry*>(object->getUserPointer()) : nullptr;
}

}  // namespace

struct OverlapWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Config};
    LayerMatrix Layers;
    std::vector<std::unique_ptr<Entry>> Entries;
    std::vector<int> FreeIds;
    std::size_t Count = 0;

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
    entry->Object = std::make_unique<btCollisionObject>();
    entry->Object->setCollisionShape(entry->Shape.get());
    entry->Object->setWorldTransform(ToBt(pose));
    entry->Object->setUserPointer(entry.get());
    entry->Object->setCollisionFlags(entry->Object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The dispatcher skips pairs of two sleeping objects; volumes never sleep.
    entry->Object->forceActivationState(DISABLE_DEACTIVATION);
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
    // Detect refreshes every volume's bounds before it looks for pairs.
    e.Object->setWorldTransform(ToBt(pose));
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

std::vector<OverlapWorld::KeyPair> OverlapWorld::Detect() {
    // Contact points of earlier passes would linger within the breaking distance; start clean so
    // that every pair is judged on this pass's geometry alone.
    btCollisionDispatcher& d = _impl->Dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) d.getManifoldByIndexInternal(i)->clearManifold();
    _impl->World.performDiscreteCollisionDetection();

    std::vector<KeyPair> out;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        bool overlapping = false;
        for (int p = 0; p < m->getNumContacts() && !overlapping; ++p)
            overlapping = m->getContactPoint(p).getDistance() < 0;
        if (!overlapping) continue;
        const auto* a = static_cast<const Entry*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Entry*>(m->getBody1()->getUserPointer());
        out.emplace_back(std::min(a->Info.Key, b->Info.Key), std::max(a->Info.Key, b->Info.Key));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::size_t OverlapWorld::VolumeCount() const { return _impl->Count; }

}  // namespace engine
