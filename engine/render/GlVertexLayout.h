#pragma once
#include <cstddef>

namespace engine {

// Points vertex attributes of the bound vertex array at the bound array buffer: floats,
// `components` of them, every `stride` bytes from byte `offset`; a divisor of 1 steps
// once per instance instead of once per vertex.
class GlVertexLayout {
public:
    static void Floats(unsigned int location, int components, std::size_t stride, std::size_t offset,
                       unsigned int divisor = 0);
    // The same for `count` consecutive locations whose data follow each other `step`
    // bytes apart (the columns of a matrix).
    static void Columns(unsigned int firstLocation, int count, int components, std::size_t stride, std::size_t offset,
                        std::size_t step, unsigned int divisor = 0);
};

}  // namespace engine
