#include <gtest/gtest.h>

#include "GameRun.h"

TEST(ScriptTapScenario, ATapOfAButtonThatIsNotThereEndsTheRunWithItsLine) {
    GameRun game;
    const auto script = game.Script("tap.txt", "wait 2.5\ntap BtnNoSuchButton\nwait 30\nquit\n");
    std::string output;
    EXPECT_EQ(game.Run({"--script", script, "--dump-state", game.Path("end.json")}, &output), 1);
    EXPECT_NE(output.find("mint-condition: " + script + ":2: tap: no active button \"BtnNoSuchButton\" at 2.5"),
              std::string::npos)
        << output;
    EXPECT_LT(game.ReadJson("end.json")["time"].get<double>(), 3.0) << "the run stopped at the bad tap";
}
