#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::InputScript;
using app::ScriptError;
using app::ScriptEvent;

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
    const char* Text;
    const char* Message;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLine) {
    try {
        InputScript::Parse(GetParam().Text, "s.txt");
        FAIL() << "accepted a bad script";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(BadLine{"wait 1\nstik 1 0\n",
                              "s.txt:2: unknown command \"stik\" (expected wait, stick, tap or quit)"},
                      BadLine{"stick 2 0", "s.txt:1: stick: expected two numbers in -1..1 (horizontal vertical)"},
                      BadLine{"stick 0.5", "s.txt:1: stick: expected two numbers in -1..1 (horizontal vertical)"},
                      BadLine{"\n\nstick 0 0 0", "s.txt:3: stick: expected two numbers in -1..1 (horizontal vertical)"},
                      BadLine{"wait -1", "s.txt:1: wait: expected one number of seconds (0 or more)"},
                      BadLine{"wait soon", "s.txt:1: wait: expected one number of seconds (0 or more)"},
                      BadLine{"wait nan", "s.txt:1: wait: expected one number of seconds (0 or more)"},
                      BadLine{"tap", "s.txt:1: tap: expected the name of a button"},
                      // A line ending of a script written on Windows is not a button name.
                      BadLine{"wait .5\ntap\r", "s.txt:2: tap: expected the name of a button"},
                      BadLine{"quit now", "s.txt:1: quit: expected nothing after it"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
