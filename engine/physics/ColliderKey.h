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

}  // namespace engine
