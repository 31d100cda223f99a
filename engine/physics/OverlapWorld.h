#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Pose.h"

namespace engine {

// Finds which colliders overlap, for trigger contacts. Every enabled collider has a volume
// here at its world pose; only pairs that can make a contact are tested: one of the two is a
// trigger, one of the two belongs to a rigid body, they are not parts of the same body and
// their layers collide. The physics library stays inside the .cpp.
class OverlapWorld {
public:
    struct Volume {
        std::uint64_t Key = 0;  // reported back by Detect
        int Layer = 0;
        bool Trigger = false;
        std::uint64_t Body = 0;  // the body it belongs to, 0 for a static collider
    };
    using KeyPair = std::pair<std::uint64_t, std::uint64_t>;

    OverlapWorld();
    ~OverlapWorld();
    OverlapWorld(const OverlapWorld&) = delete;
    OverlapWorld& operator=(const OverlapWorld&) = delete;

    // `shape` is already scaled.
    int Add(const ColliderShape& shape, const Pose& pose, const Volume& volume);
    void Remove(int id);
    void SetPose(int id, const Pose& pose);
    void SetLayerMatrix(const LayerMatrix& layers);

    // The pairs of volumes that overlap now (penetration, not just touching), each as
    // (smaller key, larger key), sorted. The list is the world's own, valid until the next
    // Detect.
    const std::vector<KeyPair>& Detect();

    std::size_t VolumeCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
