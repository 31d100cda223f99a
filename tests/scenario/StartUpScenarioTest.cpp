/*
 * Runs the game from outside with command-line options and judges it by its exit status, its
 * output and the JSON state it dumps on quitting. The first test lets the menu appear, then starts
 * afresh with a script that taps the start button. The second feeds in a script with a mistake and
 * checks that it is refused before the first frame.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

// GameState values as saved and dumped.
constexpr int kMainMenu = 1;
constexpr int kInGame = 3;

TEST(StartUpScenario, FirstSceneLoadsTheStoreShowsTheMenuAndStartReachesInGame) {
    GameRun game;
    // The loading screen waits 2 s; the menu is up just after.
    std::string output;
    ASSERT_EQ(game.Run({"--quit-after", "2.5", "--dump-state", game.Path("menu.json")}, &output), 0) << output;
    const auto menu = game.ReadJson("menu.json");
    EXPECT_EQ(menu["scene"], "Main");
    const auto* manager = FindObjectWith(menu, "GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ((*FindComponent(*manager, "GameManager"))["CurrentGameState"], kMainMenu);
    const auto* button = FindObject(menu, "UI/MainMenuGroup/BtnTapToStart");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE((*button)["activeInHierarchy"].get<bool>());

    // The tap comes at 2.5 s, the moment at which the run above found the button active; the half
    // second after it leaves time for the state to change before the dump.
    const auto script = game.Script("start.txt", "wait 2.5\ntap BtnTapToStart\nwait 0.5\nquit\n");
    ASSERT_EQ(game.Run({"--script", script, "--dump-state", game.Path("game.json")}, &output), 0) << output;
    const auto playing = game.ReadJson("game.json");
    manager = FindObjectWith(playing, "GameManager");
    EXPECT_EQ((*FindComponent(*manager, "GameManager"))["CurrentGameState"], kInGame);
    EXPECT_FALSE((*FindObject(playing, "UI/MainMenuGroup/BtnTapToStart"))["activeInHierarchy"].get<bool>());
}

TEST(StartUpScenario, ABadScriptLineStopsTheGameBeforeAnythingRuns) {
    GameRun game;
    // The first line is valid and the second is not, since 2 lies outside -1..1. Had the script
    // run line by line, the wait would have left a dump or a save behind.
    const auto script = game.Script("bad.txt", "wait 1\nstick 0 2\n");
    std::string output;
    EXPECT_EQ(game.Run({"--script", script, "--dump-state", game.Path("never.json")}, &output), 2);
    EXPECT_NE(output.find("bad.txt:2: stick: expected two numbers in -1..1"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(game.Path("never.json")));
    EXPECT_FALSE(std::filesystem::exists(game.SaveDir())) << "nothing ran, nothing was saved";
}
