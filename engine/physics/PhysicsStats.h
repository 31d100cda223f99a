#pragma once
#include <cstddef>

namespace engine {

// What the rigid-body simulation held after its last step, for benchmarks and tuning.
struct PhysicsStats {
    std::size_t Bodies = 0;   // every body, static ones included
    std::size_t InWorld = 0;  // those the simulation steps or collides
    std::size_t Awake = 0;    // of those, dynamic and kinematic bodies that are not asleep
    std::size_t Dynamic = 0;  // bodies by kind, in the simulation or not
    std::size_t Kinematic = 0;
    std::size_t Shapeless = 0;  // bodies with no solid part (they collide with nothing)
    std::size_t Pairs = 0;      // pairs of bounds that meet and may collide
    std::size_t Manifolds = 0;  // pairs whose shapes the narrow phase looked at
    std::size_t Points = 0;     // contact points over all of them
};

}  // namespace engine
