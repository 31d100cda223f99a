/*
 * Checks how a window size written as text is parsed and what the settings hold by default.
 * ParseWindowSize returns an empty optional for text it rejects, and the table below pairs texts
 * with the expected outcome.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowSettings.h"

namespace engine {
namespace {

// Size matters only when Valid is true; the rejected cases leave it empty.
struct SizeCase {
    const char* Text;
    bool Valid;
    glm::ivec2 Size;
};

class ParseWindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ParseWindowSizeTest, ReadsWidthByHeight) {
    const auto parsed = ParseWindowSize(GetParam().Text);
    // Stops here on a mismatch and prints the text that caused it.
    ASSERT_EQ(parsed.has_value(), GetParam().Valid) << GetParam().Text;
    if (parsed) {
        EXPECT_EQ(*parsed, GetParam().Size);
    }
}

// The cases sit on both limits: 16 and 16384 are accepted, 15 and 16385 are not. The separator may
// be x or X, and the whole text must match, so a leading space, a sign, a fraction or a third
// number is refused.
INSTANTIATE_TEST_SUITE_P(Texts, ParseWindowSizeTest,
                         ::testing::Values(SizeCase{"540x960", true, {540, 960}},
                                           SizeCase{"1080X1920", true, {1080, 1920}}, SizeCase{"16x16", true, {16, 16}},
                                           SizeCase{"16384x100", true, {16384, 100}}, SizeCase{"15x100", false, {}},
                                           SizeCase{"100x16385", false, {}}, SizeCase{"540", false, {}},
                                           SizeCase{"x960", false, {}}, SizeCase{"540x", false, {}},
                                           SizeCase{"-540x960", false, {}}, SizeCase{"540x960x3", false, {}},
                                           SizeCase{" 540x960", false, {}}, SizeCase{"540.5x960", false, {}},
                                           SizeCase{"", false, {}}, SizeCase{"axb", false, {}},
                                           SizeCase{"999999x100", false, {}}));

TEST(WindowSettings, DefaultsToAPortraitPhoneWindow) {
    const WindowSettings s;
    EXPECT_EQ(s.Size, glm::ivec2(540, 960));
    EXPECT_FALSE(s.Fullscreen);
    EXPECT_TRUE(s.VSync);
}

}  // namespace
}  // namespace engine
