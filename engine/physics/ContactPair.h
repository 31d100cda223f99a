#pragma once
#include <compare>
#include <cstdint>

namespace engine {

// Names one registered collider in a stable, sortable way: its object's id first, then the
// order in which colliders were registered.
struct ColliderKey {
    std::uint64_t ObjectId = 0;
    std::uint64_t Serial = 0;

    auto operator<=>(const ColliderKey&) const = default;
};

// Two colliders that touch; A < B.
struct ContactPair {
    ColliderKey A;
    ColliderKey B;

    static ContactPair Of(const ColliderKey& x, const ColliderKey& y) { return x < y ? ContactPair{x, y} : ContactPair{y, x}; }
    bool Has(std::uint64_t serial) const { return A.Serial == serial || B.Serial == serial; }
    auto operator<=>(const ContactPair&) const = default;
};

}  // namespace engine
