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

// Where the scene has the player once the game has started, and the z of the store-side
// face of the front wall's right part, read from a dump of that moment.
struct Layout {
    Point Start;
    double FrontWallInside;
};

Layout ReadLayout(const GameRun& game) {
    std::string output;
    const auto script = game.Script("start.txt", "wait 2.5\ntap BtnTapToStart\nwait 0.2\nquit\n");
    EXPECT_EQ(game.Run({"--script", script, "--dump-state", game.Path("start.json")}, &output), 0) << output;
    const auto dump = game.ReadJson("start.json");
    Layout layout{PlayerAt(dump), NAN};
    if (const auto* wall = FindObject(dump, "Store/WallFrontRight")) {
        if (const auto* collider = FindComponent(*wall, "BoxCollider"))
            layout.FrontWallInside = (*wall)["position"][2].get<double>() + (*collider)["Size"][2].get<double>() / 2.0;
    }
    return layout;
}

}  // namespace

TEST(WalkScenario, TheStickWalksThePlayerAroundTheFrontWallButNotThroughIt) {
    GameRun game;
    const Layout layout = ReadLayout(game);
    ASSERT_FALSE(std::isnan(layout.Start.X)) << "no player in the dump";
    ASSERT_FALSE(std::isnan(layout.FrontWallInside)) << "no front wall with a box collider in the dump";
    // The script walks 6 m south, then 5 m east.
    const Point target{layout.Start.X + 5.0, layout.Start.Z - 6.0};
    std::string output;
    ASSERT_EQ(
        game.Run({"--script", game.Script("around.txt", kAroundTheWall), "--dump-state", game.Path("around.json")},
                 &output),
        0)
        << output;
    const Point around = PlayerAt(game.ReadJson("around.json"));
    EXPECT_NEAR(around.X, target.X, 0.3);
    EXPECT_NEAR(around.Z, target.Z, 0.3);

    // Straight at the same spot: the wall stops the player inside the store.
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
    EXPECT_GT(blocked.Z, layout.FrontWallInside) << "stays on the store side of the wall";
    EXPECT_GT(std::hypot(blocked.X - target.X, blocked.Z - target.Z), 2.0);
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

// The built-in player steers at the start of every frame and again after every physics
// step; the recording must hold the stick the steps moved the player with.
TEST(ReplayScenario, ARecordedAutoplayRunReplaysToTheSameGame) {
    GameRun game;
    std::string output;
    ASSERT_EQ(game.Run({"--autoplay", "--quit-after", "10", "--record", game.Path("recorded.txt"), "--dump-state",
                        game.Path("first.json")},
                       &output),
              0)
        << output;
    GameRun replayGame;
    ASSERT_EQ(replayGame.Run({"--script", game.Path("recorded.txt"), "--dump-state", replayGame.Path("replay.json")},
                             &output),
              0)
        << output;
    const auto first = game.ReadJson("first.json");
    const auto replay = replayGame.ReadJson("replay.json");
    EXPECT_EQ(first["frame"], replay["frame"]);
    const Point a = PlayerAt(first);
    const Point b = PlayerAt(replay);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Z, b.Z);
    EXPECT_TRUE(first == replay) << "the replay's state differs from the recorded run's";
    EXPECT_GT(std::hypot(a.X, a.Z + 4.0), 1.0) << "the built-in player moved the clerk";
}
