#pragma once
#include <cstdint>

#include "engine/physics/ContactPair.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

// One contact begin or end to be told to both sides. Besides the two colliders' objects, the
// objects carrying their bodies hear it too (Listener ids, 0 when there is none or it is the
// collider's own object).
struct ContactEvent {
    bool Begin = false;
    ContactPair Pair;
    Ref<Collider> A;
    Ref<Collider> B;
    std::uint64_t ListenerA = 0;
    std::uint64_t ListenerB = 0;
};

}  // namespace engine
