#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mint-condition");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct ExitCase {
    std::vector<const char*> Args;
    int Code;
};

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    auto parsed =
        Parse({"--headless", "--save-dir", "/tmp/x", "--seed", "42", "--speed", "0", "--log", "--quit-after", "3.5"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.SaveDir, std::optional<std::string>("/tmp/x"));
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_TRUE(o.SeedGiven);
    EXPECT_DOUBLE_EQ(o.Speed, 0.0);
    EXPECT_TRUE(o.Log);
    EXPECT_DOUBLE_EQ(o.QuitAfter, 3.5);
}

TEST(CommandLine, DefaultsLeaveTheLogOffAndPickASeed) {
    auto parsed = Parse({});
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_FALSE(o.Log);
    EXPECT_FALSE(o.Headless);
    EXPECT_FALSE(o.SeedGiven);
    EXPECT_FALSE(o.SaveDir.has_value());
}

class CommandLineExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CommandLineExit, EndsAtOnceWithItsCode) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto parsed = Parse(GetParam().Args);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    EXPECT_EQ(std::get<int>(parsed), GetParam().Code);
    if (GetParam().Code == 2) {
        EXPECT_NE(err.find("mint-condition: "), std::string::npos) << err;
        EXPECT_NE(err.find("--help"), std::string::npos) << err;
    } else {
        EXPECT_FALSE(out.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineExit,
                         ::testing::Values(ExitCase{{"--help"}, 0}, ExitCase{{"--version"}, 0},
                                           ExitCase{{"--bogus"}, 2}, ExitCase{{"--speed", "fast"}, 2},
                                           ExitCase{{"--speed", "-1"}, 2}, ExitCase{{"--seed", "abc"}, 2},
                                           ExitCase{{"--save-dir"}, 2}, ExitCase{{"--quit-after", "x"}, 2},
                                           ExitCase{{"--report", "economy.csv"}, 2},
                                           ExitCase{{"--autoplay", "--script", MC_ASSET_DIR "/scenes/Main.json"}, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, ABadValueSaysWhatWasExpected) {
    ::testing::internal::CaptureStderr();
    Parse({"--speed", "fast"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("expected a number of 0 or more, got \"fast\""), std::string::npos) << err;
}

TEST(CommandLine, AutoplayWithItsReport) {
    auto parsed = Parse({"--headless", "--autoplay", "--report", "economy.csv"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_TRUE(o.Autoplay);
    EXPECT_EQ(o.ReportFile, "economy.csv");
    EXPECT_FALSE(std::get<app::AppOptions>(Parse({})).Autoplay);
}
