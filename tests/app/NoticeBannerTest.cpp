/*
 * Checks the line breaking of NoticeBanner::Wrap from a table of text, width in characters and
 * expected result.
 */
#include <gtest/gtest.h>

#include "app/NoticeBanner.h"

struct WrapCase {
    const char* Text;
    int Width;
    const char* Lines;
};

class NoticeWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(NoticeWrap, BreaksAtSpacesAndCutsLongPathsAfterASlash) {
    EXPECT_EQ(app::NoticeBanner::Wrap(GetParam().Text, GetParam().Width), GetParam().Lines);
}

// In the path row "moved to /home/" has 15 characters and would fit in 16, yet the long word
// starts its own line. It is cut after "/home/player/" because ".local/" would make 20. Without
// spaces or slashes, 26 letters at width 10 split into 10, 10 and 6.
INSTANTIATE_TEST_SUITE_P(Table, NoticeWrap,
                         ::testing::Values(WrapCase{"short", 40, "short"},
                                           WrapCase{"one two three", 7, "one two\nthree"},
                                           WrapCase{"  spaces   collapse  ", 40, "spaces collapse"},
                                           WrapCase{"moved to /home/player/.local/share/x.db now", 16,
                                                    "moved to\n/home/player/\n.local/share/\nx.db now"},
                                           WrapCase{"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
                                           WrapCase{"", 40, ""}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });
