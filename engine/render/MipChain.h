#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The smaller levels of an RGBA picture (8 bits per channel), made on the CPU: each level
// half the last (rounded down, at least 1), every texel the average of the 2x2 texels it
// covers (a last odd row or column folds into its neighbour's average). Software GL makes
// mipmaps by drawing with shaders it first has to compile, a tenth of a second for each
// new kind of picture; this costs microseconds for the pictures widgets use. GPU-free.
class MipChain {
public:
    struct Level {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Pixels;
    };

    // Levels 1, 2, ... down to 1x1 of the `width` x `height` picture `pixels` (level 0
    // itself is not copied); empty for a 1x1 picture.
    static std::vector<Level> Below(const std::uint8_t* pixels, int width, int height);
    // One level down from `pixels`.
    static Level Halve(const std::uint8_t* pixels, int width, int height);
};

}  // namespace engine
