#include <gtest/gtest.h>

#include <cmath>

#include "GameRun.h"

namespace {

// From the start, out through the entrance and along the street to a spot behind the
// front wall, at the player's first walking speed (5 m/s).
const char* kAroundTheWall = R"(wait 2.5
tap BtnTapToStart
wait 0.2
stick 0 -1      # south through the entrance: 6 m
wait 1.22
stick 1 0       # east along the street: 5 m
wait 1.0
stick 0 0
wait 0.5
quit
)";

struct Point {
    double X, Z;
};

Point PlayerAt(const nlohmann::json& dump) {
    const auto* player = FindObjectWith(dump, "Player");
    if (!player) return {NAN, NAN};
    return {(*player)["position"][0].get<double>(), (*player)["position"][2].get<double>()};
}

}  // namespace

TEST(WalkScenario, TheStickWalksThePlayerAroundTheFrontWallButNotThroughIt) {
    GameRun game;
    std::string output;
    ASSERT_EQ(
        game.Run({"--script", game.Script("around.txt", kAroundTheWall), "--dump-state", game.Path("around.json")},
                 &output),
        0)
        << output;
    const Point around = PlayerAt(game.ReadJson("around.json"));
    EXPECT_NEAR(around.X, 5.0, 0.3);
    EXPECT_NEAR(around.Z, -17.5, 0.3);

    // Straight at the same spot: the wall (z = -15.2) stops the player inside the store.
    const char* straight = R"(wait 2.5
tap BtnTapToStart
wait 0.2
stick 0.64 -0.768
wait 2.0
stick 0 0
wait 0.5
quit
)";
    ASSERT_EQ(game.Run({"--script", game.Script("straight.txt", straight), "--dump-state", game.Path("straight.json")},
                       &output),
              0)
        << output;
    const Point blocked = PlayerAt(game.ReadJson("straight.json"));
    EXPECT_GT(blocked.Z, -15.0) << "stays on the store side of the wall";
    EXPECT_GT(std::hypot(blocked.X - 5.0, blocked.Z + 17.5), 2.0);
}

TEST(ReplayScenario, ARecordingReplaysToTheSameGameFrameForFrame) {
    GameRun game;
    std::string output;
    const auto script = game.Script("walk.txt", R"(wait 2.5
tap BtnTapToStart
wait 0.3
stick 0.6 0.8
wait 0.9
stick -1 0.25
wait 0.7
stick 0 -0.5
wait 0.4
stick 0 0
wait 0.3
quit
)");
    ASSERT_EQ(
        game.Run({"--script", script, "--record", game.Path("recorded.txt"), "--dump-state", game.Path("first.json")},
                 &output),
        0)
        << output;
    ASSERT_EQ(game.Run({"--script", game.Path("recorded.txt"), "--dump-state", game.Path("replay.json")}, &output), 0)
        << output;
    const auto first = game.ReadJson("first.json");
    const auto replay = game.ReadJson("replay.json");
    EXPECT_EQ(first["frame"], replay["frame"]);
    EXPECT_TRUE(first == replay) << "the replay's state differs from the recorded run's";
    const Point p = PlayerAt(first);
    EXPECT_GT(std::hypot(p.X, p.Z + 4.0), 1.0) << "the run moved the player";
}
