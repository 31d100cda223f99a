/*
 * Builds mip levels by repeated box filtering: Below feeds each level Halve returns back into
 * Halve until both sides are 1. A 5x3 picture gives 2x1, then 1x1.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

MipChain::Level MipChain::Halve(const std::uint8_t* pixels, int width, int height) {
    Level level;
    level.Width = std::max(width / 2, 1);
    level.Height = std::max(height / 2, 1);
    level.Pixels.resize(static_cast<std::size_t>(level.Width) * level.Height * 4);
    const auto texel = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; };
    for (int y = 0; y < level.Height; ++y) {
        // Source rows and columns this texel covers: two, or three where an odd last one
        // has no partner of its own (so no source texel is dropped).
        const int y0 = std::min(2 * y, height - 1);
        // The last row runs to the source's end: height 5 gives two rows, covering source rows 0
        // to 1 and 2 to 4.
        const int y1 = y == level.Height - 1 ? height - 1 : std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.Width; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = x == level.Width - 1 ? width - 1 : std::min(2 * x + 1, width - 1);
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const std::uint8_t* t = texel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += t[c];
                    ++count;
                }
            std::uint8_t* out = level.Pixels.data() + (static_cast<std::size_t>(y) * level.Width + x) * 4;
            // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 3, not 2.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return level;
}

std::vector<MipChain::Level> MipChain::Below(const std::uint8_t* pixels, int width, int height) {
    std::vector<Level> levels;
    // One side may reach 1 first; it stays there while the other keeps halving.
    while (width > 1 || height > 1) {
        // Halve finishes reading the last level before push_back can move the vector's elements.
        levels.push_back(Halve(levels.empty() ? pixels : levels.back().Pixels.data(), width, height));
        width = levels.back().Width;
        height = levels.back().Height;
    }
    return levels;
}

}  // namespace engine
