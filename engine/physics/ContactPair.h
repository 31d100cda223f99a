/*
 * Puts two collider keys in a fixed order, so that a contact gives the same pair whichever side is
 * named first, and can be sorted and searched.
 */
#pragma once
#include <compare>
#include <cstdint>

#include "engine/physics/ColliderKey.h"

namespace engine {

// Two colliders that touch; A < B.
struct ContactPair {
    ColliderKey A;
    ColliderKey B;

    static ContactPair Of(const ColliderKey& x, const ColliderKey& y) {
        return x < y ? ContactPair{x, y} : ContactPair{y, x};
    }
    bool Has(std::uint64_t serial) const { return A.Serial == serial || B.Serial == serial; }
    auto operator<=>(const ContactPair&) const = default;
};

}  // namespace engine
