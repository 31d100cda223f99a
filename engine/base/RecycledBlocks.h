#pragma once
#include <cstddef>

namespace engine {

// Memory blocks for small objects that come and go every frame (tweens, their tracks and
// completion flags): a block given back is kept, by size, for the next object of that size,
// so a steady flow of short-lived objects stops asking the heap once it has peaked. Blocks
// larger than the biggest kept size go to the heap as usual. Main thread only.
class RecycledBlocks {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Largest = 512;
};

}  // namespace engine
