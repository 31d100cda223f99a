#pragma once
#include <cstddef>

#include "engine/base/RecycledBlocks.h"

namespace engine {

class World;

// What a tween animates: a value it reads when the tween starts and writes on every update.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Reads the start value. Runs when the tween starts, after its delay, so a delayed
    // tween starts from wherever its target is by then.
    virtual void Begin(World& world) = 0;
    // Writes the value at eased progress p: 0 at the start, exactly 1 at the end (Back and
    // Elastic eases go beyond 0..1 in between).
    virtual void Apply(float p) = 0;

    // Tracks come and go with every tween: their memory is recycled.
    static void* operator new(std::size_t size) { return RecycledBlocks::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { RecycledBlocks::Free(p, size); }
};

}  // namespace engine
