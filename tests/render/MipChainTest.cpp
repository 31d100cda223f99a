/*
 * Checks how a picture is shrunk into its chain of smaller levels. Halve makes one level from raw
 * four-byte texels, and Below gives the whole run of levels under the source down to 1x1. Grey
 * builds the input pictures for both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/MipChain.h"

namespace engine {
namespace {

// Each value becomes four bytes, v, v, v and 255, so texel i starts at byte 4 * i and the alpha is
// opaque.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> pixels;
    for (int v : values)
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255});
    return pixels;
}

TEST(MipChain, LevelsHalveRoundingDownToOneByOne) {
    struct Case {
        int Width, Height;
        std::vector<std::pair<int, int>> Levels;
    };
    // The source itself is not listed, so 1x1 has no levels. 5x3 gives 5 / 2 = 2 by 3 / 2 = 1, and
    // a side that has reached 1 stays there while the other goes on halving.
    const Case cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const auto pixels = Grey(std::vector<int>(static_cast<std::size_t>(c.Width) * c.Height, 100));
        const auto levels = MipChain::Below(pixels.data(), c.Width, c.Height);
        ASSERT_EQ(levels.size(), c.Levels.size()) << c.Width << "x" << c.Height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].Width, c.Levels[i].first) << c.Width << "x" << c.Height << " level " << i + 1;
            EXPECT_EQ(levels[i].Height, c.Levels[i].second) << c.Width << "x" << c.Height << " level " << i + 1;
            ASSERT_EQ(levels[i].Pixels.size(), static_cast<std::size_t>(levels[i].Width) * levels[i].Height * 4);
            // 100 is the grey and 255 the alpha; another value would mean that the averaging
            // drifted or mixed channels.
            for (std::uint8_t v : levels[i].Pixels) EXPECT_TRUE(v == 100 || v == 255) << "a flat picture stays flat";
        }
    }
}

TEST(MipChain, EachTexelAveragesTheTexelsItCovers) {
    // 2x2: one texel, the rounded mean of all four.
    auto level = MipChain::Halve(Grey({0, 10, 20, 31}).data(), 2, 2);
    ASSERT_EQ(level.Pixels.size(), 4u);
    // (0 + 10 + 20 + 31) / 4 = 15.25, which rounds to 15.
    EXPECT_EQ(level.Pixels[0], 15);
    EXPECT_EQ(level.Pixels[3], 255);
    // 4x1: texels cover their own pair only.
    level = MipChain::Halve(Grey({0, 100, 200, 250}).data(), 4, 1);
    ASSERT_EQ(level.Width, 2);
    EXPECT_EQ(level.Pixels[0], 50);
    // Byte 4 is the red of the second texel: (200 + 250) / 2 = 225.
    EXPECT_EQ(level.Pixels[4], 225);
    // 3x3: the odd last row and column fold into the last texel, so none is dropped.
    level = MipChain::Halve(Grey({0, 0, 90, 0, 0, 90, 90, 90, 90}).data(), 3, 3);
    ASSERT_EQ(level.Width, 1);
    ASSERT_EQ(level.Height, 1);
    // All nine values count equally: five 90s make 450, and 450 / 9 = 50. Using only the first 2x2
    // block would give 0.
    EXPECT_EQ(level.Pixels[0], 50);
    // Colour channels and alpha each on their own.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 0, 0, 0, 255, 255};
    level = MipChain::Halve(rgba.data(), 2, 1);
    // 127.5 rounds up to 128. The red of the fully clear texel still counts in full, so colour is
    // not weighted by alpha.
    EXPECT_EQ(level.Pixels, (std::vector<std::uint8_t>{128, 0, 128, 128}));
}

}  // namespace
}  // namespace engine
