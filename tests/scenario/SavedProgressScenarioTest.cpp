#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "GameRun.h"

namespace {

// Reads one saved value straight from the save file, as any SQLite tool would.
std::optional<double> Saved(const GameRun& game, const std::string& key) {
    sqlite3* db = nullptr;
    const std::string path = game.SaveDir() + "/progress.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* stmt = nullptr;
    std::optional<double> value;
    if (sqlite3_prepare_v2(db, "SELECT coalesce(ivalue, fvalue) FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_double(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(SavedProgressScenario, TheMusicToggleIsSavedAndComesBackOnTheNextRun) {
    GameRun game;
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
    EXPECT_EQ(Saved(game, "MusicMul"), std::optional<double>(0.0));
    EXPECT_EQ(Saved(game, "SfxMul"), std::optional<double>(1.0)) << "the effects toggle stays on";

    // The next run starts with the music silent.
    ASSERT_EQ(game.Run({"--quit-after", "2.5", "--dump-state", game.Path("next.json")}, &output), 0) << output;
    const auto next = game.ReadJson("next.json");
    const auto* music = FindObject(next, "Audio/Music");
    ASSERT_NE(music, nullptr);
    const auto* source = FindComponent(*music, "AudioSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ((*source)["Volume"], 0.0);
    EXPECT_EQ(Saved(game, "MusicMul"), std::optional<double>(0.0));
}

TEST(SavedProgressScenario, ADamagedSaveIsMovedAsideAndThePlayerIsToldOnScreen) {
    GameRun game;
    std::filesystem::create_directories(game.SaveDir());
    std::ofstream(game.SaveDir() + "/progress.db") << "this is not a save file, it is garbage";
    std::string output;
    ASSERT_EQ(game.Run({"--quit-after", "2.5", "--dump-state", game.Path("state.json")}, &output), 0) << output;

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(game.SaveDir()))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << output;
    EXPECT_NE(output.find("Your saved progress could not be read and was moved to " + aside[0]), std::string::npos)
        << output;
    EXPECT_EQ(Saved(game, "CurrencyInt"), std::optional<double>(0.0)) << "a fresh save works";

    const auto state = game.ReadJson("state.json");
    const auto* panel = FindObject(state, "NoticeBanner/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["activeInHierarchy"].get<bool>());
    const auto* text = FindComponent(*FindObject(state, "NoticeBanner/Panel/Text"), "UiText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE((*text)["Text"].get<std::string>().find("could not be read"), std::string::npos);
}
