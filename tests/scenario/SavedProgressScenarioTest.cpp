/*
 * Checks through whole game runs that a setting survives a restart and that an unreadable save is
 * set aside without stopping the game. Both tests compare the save folder with the state dump, so
 * what is stored and what the game shows must agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameRun.h"

TEST(SavedProgressScenario, TheMusicToggleIsSavedAndComesBackOnTheNextRun) {
    GameRun game;
    // The first wait lets the game reach its start button; the short ones give each menu time to
    // open before the next tap.
    const auto toggle = game.Script("toggle.txt", R"(wait 2.5
tap BtnTapToStart
wait 0.2
tap BtnSettings
wait 0.3
tap UI/AlwaysOnGroup/SettingMenu/Panel/MusicToggle/Track
wait 0.3
quit
)");
    std::string output;
    ASSERT_EQ(game.Run({"--script", toggle}, &output), 0) << output;
    // Comparing with an optional makes a missing key fail as well as a wrong number.
    EXPECT_EQ(game.SavedNumber("MusicMul"), std::optional<double>(0.0));
    EXPECT_EQ(game.SavedNumber("SfxMul"), std::optional<double>(1.0)) << "the effects toggle stays on";

    // The next run starts with the music silent.
    ASSERT_EQ(game.Run({"--quit-after", "2.5", "--dump-state", game.Path("next.json")}, &output), 0) << output;
    const auto next = game.ReadJson("next.json");
    const auto* music = FindObject(next, "Audio/Music");
    ASSERT_NE(music, nullptr);
    const auto* source = FindComponent(*music, "AudioSource");
    ASSERT_NE(source, nullptr);
    // The saved 0 must reach the audio source itself, not just be kept in the file.
    EXPECT_EQ((*source)["Volume"], 0.0);
    EXPECT_EQ(game.SavedNumber("MusicMul"), std::optional<double>(0.0));
}

TEST(SavedProgressScenario, ADamagedSaveIsMovedAsideAndThePlayerIsToldOnScreen) {
    GameRun game;
    // The fixture creates only the outer folder, so the save folder must exist before the garbage
    // can be written into it.
    std::filesystem::create_directories(game.SaveDir());
    std::ofstream(game.SaveDir() + "/progress.db") << "this is not a save file, it is garbage";
    std::string output;
    ASSERT_EQ(game.Run({"--quit-after", "2.5", "--dump-state", game.Path("state.json")}, &output), 0) << output;

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(game.SaveDir()))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0) aside.push_back(entry.path());
    // Exactly one file may carry the prefix; its full path is then expected in the message.
    ASSERT_EQ(aside.size(), 1u) << output;
    EXPECT_NE(output.find("Your saved progress could not be read and was moved to " + aside[0]), std::string::npos)
        << output;
    EXPECT_EQ(game.SavedNumber("CurrencyInt"), std::optional<double>(0.0)) << "a fresh save works";

    const auto state = game.ReadJson("state.json");
    const auto* panel = FindObject(state, "NoticeBanner/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["activeInHierarchy"].get<bool>());
    const auto* text = FindComponent(*FindObject(state, "NoticeBanner/Panel/Text"), "UiText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE((*text)["Text"].get<std::string>().find("could not be read"), std::string::npos);
}
