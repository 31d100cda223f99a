/*
 * Checks how InputScript turns text into timed events, writes them back as text, and refuses bad
 * lines and bad files. Parse works on a string and a source name, Load on a path; both report
 * trouble as a ScriptError whose text starts with that source. The error tables compare the whole
 * message, so they fix its wording and its line numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "app/InputScript.h"

using app::InputScript;
using app::ScriptError;
using app::ScriptEvent;

// A wait makes no event of its own but moves the clock for those after it: the tap and the first
// stick share 2.0, and the second stick comes at 2.0 + 1.25 = 3.25. Comments, blank lines and
// extra spaces leave no event, which gives four in all.
TEST(InputScript, ReadsATimelineOfSticksTapsAndWaits) {
    const auto script = InputScript::Parse(R"(# walk to the shelf
wait 2
tap   BtnTapToStart
stick 0.5 -1   # up-right
wait 1.25
stick 0 0

quit
)",
                                           "walk.txt");
    const auto& e = script.Events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].What, ScriptEvent::Kind::Tap);
    EXPECT_EQ(e[0].Button, "BtnTapToStart");
    EXPECT_DOUBLE_EQ(e[0].Time, 2.0);
    EXPECT_EQ(e[1].Stick, glm::vec2(0.5f, -1.0f));
    EXPECT_DOUBLE_EQ(e[1].Time, 2.0);
    EXPECT_DOUBLE_EQ(e[2].Time, 3.25);
    EXPECT_EQ(e[3].What, ScriptEvent::Kind::Quit);
}

TEST(InputScript, FormatReadsBackToTheSameEvents) {
    std::vector<ScriptEvent> events(3);
    events[0] = {1.0 / 60, ScriptEvent::Kind::Stick, {0.25f, 1.0f}, ""};
    events[1] = {1.5, ScriptEvent::Kind::Tap, {}, "UI/Canvas/BtnUpgrade"};
    events[2] = {2.0 + 7.0 / 60, ScriptEvent::Kind::Stick, {0.0f, 0.0f}, ""};
    const auto back = InputScript::Parse(InputScript::Format(events), "recording").Events();
    ASSERT_EQ(back.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_NEAR(back[i].Time, events[i].Time, 1e-8);
        EXPECT_EQ(back[i].What, events[i].What);
        EXPECT_EQ(back[i].Stick, events[i].Stick);
        EXPECT_EQ(back[i].Button, events[i].Button);
    }
}

struct BadLine {
    std::string Text;
    const char* Message;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// FAIL marks the case where Parse returns normally; a ScriptError is the expected way out.
TEST_P(InputScriptErrors, NameTheLine) {
    try {
        InputScript::Parse(GetParam().Text, "s.txt");
        FAIL() << "accepted a bad script";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Message);
    }
}

// NaN has its own row because a plain test for less than 0 would let it through. The literal with
// \x01 is split because the hex escape would otherwise take in the c that follows. The row with
// zero bytes gives its length, 6, since a string built from the bare literal would end at the
// first zero. In the last row the complete UTF-8 letter is printed as it is, while the lone \xc3
// after it is escaped.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadLine{"wait 1\nstik 1 0\n", "s.txt:2: unknown command \"stik\" (expected wait, stick, tap or quit)"},
        BadLine{"stick 2 0", "s.txt:1: stick: expected two numbers in -1..1 (horizontal vertical)"},
        BadLine{"stick 0.5", "s.txt:1: stick: expected two numbers in -1..1 (horizontal vertical)"},
        BadLine{"\n\nstick 0 0 0", "s.txt:3: stick: expected two numbers in -1..1 (horizontal vertical)"},
        BadLine{"wait -1", "s.txt:1: wait: expected one number of seconds (0 or more)"},
        BadLine{"wait soon", "s.txt:1: wait: expected one number of seconds (0 or more)"},
        BadLine{"wait nan", "s.txt:1: wait: expected one number of seconds (0 or more)"},
        BadLine{"tap", "s.txt:1: tap: expected the name of a button"},
        // A line ending of a script written on Windows is not a button name.
        BadLine{"wait .5\ntap\r", "s.txt:2: tap: expected the name of a button"},
        BadLine{"quit now", "s.txt:1: quit: expected nothing after it"},
        BadLine{"\xef\xbb\xbfwait 1\nquit now", "s.txt:2: quit: expected nothing after it"},
        BadLine{"wait 1\nst\x01"
                "ck\x7f 0 0",
                "s.txt:2: unknown command \"st\\x01ck\\x7f\" (expected wait, stick, tap or quit)"},
        BadLine{std::string("\xff\xfew\0a\0", 6),
                "s.txt:1: unknown command \"\\xff\\xfew\\x00a\\x00\" (expected wait, stick, tap or quit)"},
        BadLine{"caf\xc3\xa9\xc3 1",
                "s.txt:1: unknown command \"caf\xc3\xa9\\xc3\" (expected wait, stick, tap or quit)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

namespace {

// Make is a function because the table is built before SetUp has created the folder. Name becomes
// part of the test's name, so it may hold letters and digits only.
struct BadFile {
    std::string Name;
    std::function<std::string(const std::filesystem::path& dir)> Make;  // returns the path
    std::string Message;                                                // after "<path>: "
};

class InputScriptFiles : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("mc-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path _dir;
};

}  // namespace

// Opening a pipe that has no writer would block and /dev/zero never ends, so a Load that read
// before checking the kind of file would hang here instead of failing.
TEST_P(InputScriptFiles, AreRefusedUpFrontWithoutReadingForever) {
    const std::string path = GetParam().Make(_dir);
    try {
        InputScript::Load(path);
        FAIL() << "loaded " << path;
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": " + GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptFiles,
    ::testing::Values(BadFile{"Fifo",
                              [](const std::filesystem::path& dir) {
                                  const auto p = dir / "pipe";
                                  EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
                                  return p.string();
                              },
                              "not a plain file (a folder, pipe or device); scripts are read from files"},
                      BadFile{"Device", [](const std::filesystem::path&) { return std::string("/dev/zero"); },
                              "not a plain file (a folder, pipe or device); scripts are read from files"},
                      BadFile{"TooLarge",
                              [](const std::filesystem::path& dir) {
                                  const auto p = dir / "huge.txt";
                                  std::ofstream(p) << "wait 1\n";
                                  // Grows the file without writing its contents: MaxBytes + 1 is
                                  // the 4194305 of the message, the smallest size that is refused.
                                  // The stream above has already closed, so nothing is written
                                  // after the resize.
                                  std::filesystem::resize_file(p, InputScript::MaxBytes + 1);
                                  return p.string();
                              },
                              "4194305 bytes, more than a script may have (4194304)"},
                      BadFile{"Missing", [](const std::filesystem::path& dir) { return (dir / "none.txt").string(); },
                              "cannot be opened (no such file)"}),
    [](const auto& info) { return info.param.Name; });

TEST(InputScript, AFileWithAByteOrderMarkLoadsAndKnowsItsLines) {
    const auto p = std::filesystem::temp_directory_path() / ("mc-bom-" + std::to_string(::getpid()) + ".txt");
    // Binary mode keeps the bytes as given. The mark must not become part of the first command,
    // nor the carriage return part of the button's name.
    std::ofstream(p, std::ios::binary) << "\xef\xbb\xbftap BtnTapToStart\r\nwait 1\r\nquit\r\n";
    const auto script = InputScript::Load(p.string());
    // Removed before the assertions, so a failing one leaves no file behind.
    std::filesystem::remove(p);
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].Button, "BtnTapToStart");
    EXPECT_EQ(script.Events()[0].Line, 1);
    EXPECT_EQ(script.Events()[1].Line, 3);
    EXPECT_EQ(script.Source(), p.string());
}
