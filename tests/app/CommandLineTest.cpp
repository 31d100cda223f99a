/*
 * Feeds argument lists to app::ParseCommandLine and checks which of its two results comes back: an
 * AppOptions to run with, or an int, the code to exit with at once. Every test goes through Parse,
 * which puts the program name in front. Accepted lines are checked field by field. Refused ones
 * come from two tables: one checks the exit code and the stream written to, the other the exact
 * reason. The parser prints its messages itself, so those tests capture the streams around the
 * call and release them before asserting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"

namespace {

// Takes the list by value, so the insert changes a private copy. The name fills slot 0 as in a
// real argv, so Parse({}) passes a count of 1. Unlike the argv of main, the array has no null
// after its last entry: the count is the only bound the parser may rely on.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mint-condition");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Code also picks the check on the output: 2 expects a message on standard error, any other value
// expects text on standard output.
struct ExitCase {
    std::vector<const char*> Args;
    int Code;
};

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    // The speed of 0 and the frame step of 0.1 are both the edge of what is accepted. The frame
    // step also depends on --headless being there; without it the line is refused.
    auto parsed = Parse({"--headless", "--save-dir", "/tmp/x", "--seed", "42", "--speed", "0", "--log", "--quit-after",
                         "3.5", "--frame-step", "0.1"});
    // Stops here if an exit code came back, since std::get would then throw instead of failing
    // with a readable message.
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.SaveDir, std::optional<std::string>("/tmp/x"));
    EXPECT_EQ(o.Seed, 42u);
    // Tells a seed from the command line apart from one that was picked, which the number alone
    // cannot do.
    EXPECT_TRUE(o.SeedGiven);
    EXPECT_DOUBLE_EQ(o.Speed, 0.0);
    EXPECT_TRUE(o.Log);
    EXPECT_DOUBLE_EQ(o.QuitAfter, 3.5);
    EXPECT_DOUBLE_EQ(o.FrameStep, 0.1);
}

TEST(CommandLine, DefaultsLeaveTheLogOffAndPickASeed) {
    auto parsed = Parse({});
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_FALSE(o.Log);
    EXPECT_FALSE(o.Headless);
    EXPECT_FALSE(o.SeedGiven);
    EXPECT_FALSE(o.SaveDir.has_value());
    // Zero means that no step was given. It cannot be asked for by hand, because --frame-step 0 is
    // refused.
    EXPECT_DOUBLE_EQ(o.FrameStep, 0.0) << "1/60 s frames";
}

class CommandLineExit : public ::testing::TestWithParam<ExitCase> {};

// Both captures end before the first assertion. A failing ASSERT leaves the function, and a
// capture still open would break the next test that starts one.
TEST_P(CommandLineExit, EndsAtOnceWithItsCode) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto parsed = Parse(GetParam().Args);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    EXPECT_EQ(std::get<int>(parsed), GetParam().Code);
    // A refusal must carry the program's name and point to --help, both on standard error.
    if (GetParam().Code == 2) {
        EXPECT_NE(err.find("mint-condition: "), std::string::npos) << err;
        EXPECT_NE(err.find("--help"), std::string::npos) << err;
    } else {
        EXPECT_FALSE(out.empty());
    }
}

// The --report row is refused because --autoplay is missing; the same report is accepted further
// down together with it. Cases are named by position, so case8 is that row, and a row put in the
// middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineExit,
                         ::testing::Values(ExitCase{{"--help"}, 0}, ExitCase{{"--version"}, 0},
                                           ExitCase{{"--bogus"}, 2}, ExitCase{{"--speed", "fast"}, 2},
                                           ExitCase{{"--speed", "-1"}, 2}, ExitCase{{"--seed", "abc"}, 2},
                                           ExitCase{{"--save-dir"}, 2}, ExitCase{{"--quit-after", "x"}, 2},
                                           ExitCase{{"--report", "economy.csv"}, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, ABadValueSaysWhatWasExpected) {
    ::testing::internal::CaptureStderr();
    // The result is dropped on purpose: the table above already checks the code for this input,
    // and here just the wording counts.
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

TEST(CommandLine, PictureOptionsReachTheRenderSettings) {
    // Copies the options out of the temporary result. A reference into it would dangle after this
    // statement.
    const auto defaults = std::get<app::AppOptions>(Parse({}));
    // Compared with a default RenderSettings and not with a number, so a new default there does
    // not break this test.
    EXPECT_EQ(defaults.Render.Samples, engine::RenderSettings{}.Samples);
    EXPECT_TRUE(defaults.Render.Shadows);
    EXPECT_FALSE(defaults.ShowFps);
    const auto set = std::get<app::AppOptions>(Parse({"--msaa", "0", "--shadows", "off", "--fps"}));
    EXPECT_EQ(set.Render.Samples, 0);
    EXPECT_FALSE(set.Render.Shadows);
    EXPECT_TRUE(set.ShowFps);
    EXPECT_TRUE(std::get<app::AppOptions>(Parse({"--shadows", "on"})).Render.Shadows);
}

namespace {

// One refused command line with the whole first line it must print, so a change of wording in the
// parser has to be made here too.
struct RefusedCase {
    std::vector<const char*> Args;
    std::string FirstLine;  // what standard error says before the hint to --help
};

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

}  // namespace

// Compares everything up to the first line break, so extra words fail as well. Without a line
// break, find returns npos and the whole text is compared. The hint may stand anywhere in the
// output.
TEST_P(CommandLineRefuses, ABadValueWithExitTwoAndItsReason) {
    ::testing::internal::CaptureStderr();
    auto parsed = Parse(GetParam().Args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(parsed)) << "accepted";
    EXPECT_EQ(std::get<int>(parsed), 2);
    EXPECT_EQ(err.substr(0, err.find('\n')), GetParam().FirstLine);
    EXPECT_NE(err.find("Run with --help for the options."), std::string::npos) << err;
}

// The rows sit just outside a limit or combine options that clash. 18446744073709551616 is 2 to
// the power of 64, one more than an unsigned 64-bit seed can hold, and must not wrap to 0. A speed
// of 0.001 falls in the gap between 0, which is allowed, and 0.01. The path rows rely on
// /no-such-folder being absent and /tmp being a folder. MC_ASSET_DIR is a string literal that the
// compiler joins to its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefuses,
    ::testing::Values(
        RefusedCase{{"--seed", "-1"}, R"(mint-condition: --seed: expected a whole number of 0 or more, got "-1")"},
        RefusedCase{{"--seed", "18446744073709551616"},
                    R"(mint-condition: --seed: expected a whole number of 0 or more, got "18446744073709551616")"},
        RefusedCase{{"--quit-after", "inf"},
                    R"(mint-condition: --quit-after: expected a number of 0 or more, got "inf")"},
        RefusedCase{
            {"--speed", "0.001"},
            R"(mint-condition: --speed: expected 0 (as fast as possible) or a factor of at least 0.01, got "0.001")"},
        RefusedCase{{"--save-dir", ""}, "mint-condition: --save-dir: expected a folder, got an empty path"},
        RefusedCase{{"--headless", "--frame-step", "0.2"},
                    R"(mint-condition: --frame-step: expected game seconds per frame from 0.004 to 0.1, got "0.2")"},
        RefusedCase{{"--headless", "--frame-step", "0"},
                    R"(mint-condition: --frame-step: expected game seconds per frame from 0.004 to 0.1, got "0")"},
        RefusedCase{{"--headless", "--frame-step", "1/60"},
                    R"(mint-condition: --frame-step: expected game seconds per frame from 0.004 to 0.1, got "1/60")"},
        RefusedCase{{"--frame-step", "0.05"},
                    "mint-condition: --frame-step is for --headless runs; a window keeps its own frame rate"},
        RefusedCase{{"--record", "/no-such-folder/run.txt"},
                    R"(mint-condition: --record: cannot write "/no-such-folder/run.txt" (No such file or directory))"},
        RefusedCase{{"--screenshot", "/tmp", "--at", "1"},
                    R"(mint-condition: --screenshot: cannot write "/tmp" (it is a folder))"},
        RefusedCase{{"--screenshot", "/tmp/mc-shot.png", "--at", "5", "--quit-after", "3"},
                    "mint-condition: --at 5 is after --quit-after 3: the screenshot would never be taken"},
        RefusedCase{{"--scene", "NoSuchScene"},
                    "mint-condition: --scene: no scene \"NoSuchScene\" in " MC_ASSET_DIR "/scenes"},
        RefusedCase{
            {"--autoplay", "--report", "/no-such-folder/economy.csv"},
            R"(mint-condition: --report: cannot write "/no-such-folder/economy.csv" (No such file or directory))"},
        RefusedCase{{"--autoplay", "--script", MC_ASSET_DIR "/scenes/Main.json"},
                    "mint-condition: --autoplay and --script both steer the player; use one of them"},
        RefusedCase{{"--headless", "--autoplay", "--frame-step", "0.05", "--record", "/tmp/mc-cli-autoplay-run.txt"},
                    "mint-condition: --record with --autoplay needs a --frame-step of at most 0.02 (one physics step "
                    "a frame): the player steers between the steps of a longer frame, which a script cannot replay"},
        RefusedCase{{"--msaa", "3"}, R"(mint-condition: --msaa: expected 0 (off), 1, 2, 4 or 8 samples, got "3")"},
        RefusedCase{{"--shadows", "yes"}, R"(mint-condition: --shadows: expected on or off, got "yes")"},
        RefusedCase{{"--scene", "../scenes/Main"},
                    "mint-condition: --scene: no scene \"../scenes/Main\" in " MC_ASSET_DIR "/scenes"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, AnAutoplayRunIsRecordedAtFramesOfOnePhysicsStep) {
    // The two ends of the range that recording an autoplay run allows: 0.02 is the limit named in
    // the refusal of 0.05, and 0.004 is the smallest frame step there is.
    for (const char* step : {"0.02", "0.004"}) {
        auto parsed =
            Parse({"--headless", "--autoplay", "--frame-step", step, "--record", "/tmp/mc-cli-autoplay-run.txt"});
        EXPECT_TRUE(std::holds_alternative<app::AppOptions>(parsed)) << step;
    }
}

TEST(CommandLine, TheWritableCheckLeavesNoFileBehindAndTakesAKnownScene) {
    // The process id keeps runs side by side from sharing the file, whose absence is checked at
    // the end.
    const std::string shot = "/tmp/mc-cli-check-" + std::to_string(::getpid()) + ".png";
    // Speed 0.01 and seed 0 are the smallest values accepted next to the refused 0.001 and -1.
    auto parsed = Parse({"--screenshot", shot.c_str(), "--scene", "Main", "--speed", "0.01", "--seed", "0"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    EXPECT_EQ(std::get<app::AppOptions>(parsed).FirstScene, "Main");
    EXPECT_FALSE(std::filesystem::exists(shot)) << "checking that it can be written made no file";
}
