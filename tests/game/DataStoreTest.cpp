/*
 * Checks how text and JSON records reach the disk: how names become paths, how files are replaced,
 * which paths are refused and how damaged records read. The stores stack up: EditorConfigManager
 * keeps its record in the JsonData folder that JsonDataStore names, and ResourceDataStore places
 * that under Assets/Resources/Data. The stores are called statically and share one base directory,
 * so the fixture sets it before a test and takes it back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFolder.h"
#include "game/core/EditorConfigManager.h"
#include "game/core/JsonDataStore.h"
#include "game/core/ResourceDataStore.h"

namespace fs = std::filesystem;
using game::EditorConfigManager;
using game::JsonDataStore;
using game::ResourceDataStore;

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = TestFolder::ForRunningTest("mc_datastore");
        ResourceDataStore::SetBaseDirectory(base);
    }
    // The shared base is reset before the folder goes, so that no later store call works in a
    // deleted directory.
    void TearDown() override {
        ResourceDataStore::SetBaseDirectory({});
        fs::remove_all(base);
    }
    // Reads the file past the stores, to compare what is really on disk. A missing file gives an
    // empty string.
    std::string FileText(const std::string& relative) {
        std::ifstream in(base / relative);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path base;
};

TEST_F(DataStoreTest, PathsGetTheirFolderAndOneJsonEnding) {
    // An ending already there is not doubled, but "c.json.bak" does not end in .json and so gets
    // one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a", "JsonData/a.json"},
        {"b.json", "JsonData/b.json"},
        {"TemplateCustomData/EditorConfig.json", "JsonData/TemplateCustomData/EditorConfig.json"},
        {"c.json.bak", "JsonData/c.json.bak.json"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(JsonDataStore::GetFilePath(name), expected) << name;
    EXPECT_EQ(ResourceDataStore::GetFilePath("JsonData/a.json"), "Assets/Resources/Data/JsonData/a.json");
    EXPECT_EQ(JsonDataStore::GetDataDirectory("sub/x"), "Assets/Resources/Data/JsonData/sub");
}

TEST_F(DataStoreTest, StoreCreatesFoldersReplacesTextAndReadsItBack) {
    EXPECT_FALSE(ResourceDataStore::GetData("deep/er/note.txt"));
    // The first text is the longer one: if the second were written over it without cutting the
    // file, the old tail would show.
    ASSERT_TRUE(ResourceDataStore::StoreData("deep/er/note.txt", "first version, rather long"));
    ASSERT_TRUE(ResourceDataStore::StoreData("deep/er/note.txt", "second"));
    EXPECT_EQ(ResourceDataStore::GetData("deep/er/note.txt").value_or(""), "second");
    EXPECT_EQ(FileText("Assets/Resources/Data/deep/er/note.txt"), "second");
    EXPECT_TRUE(ResourceDataStore::Exists("deep/er/note.txt"));
    EXPECT_FALSE(fs::exists(base / "Assets/Resources/Data/deep/er/note.txt.writing")) << "no side file left";

    ASSERT_TRUE(ResourceDataStore::StoreData("empty.txt", ""));
    // The write succeeds, yet a reader cannot tell an empty file from a missing one.
    EXPECT_FALSE(ResourceDataStore::GetData("empty.txt")) << "an empty file reads as none";
}

TEST_F(DataStoreTest, PathsLeavingTheDataFolderAreRefused) {
    // The second path starts inside the data folder and climbs out later, so looking at the first
    // part alone would not catch it.
    for (const std::string bad : {"../outside.txt", "a/../../outside.txt", "/tmp/outside.txt", ""}) {
        EXPECT_FALSE(ResourceDataStore::StoreData(bad, "x")) << bad;
        EXPECT_FALSE(ResourceDataStore::GetData(bad)) << bad;
    }
    // This is where "../outside.txt" would land, one level above Data.
    EXPECT_FALSE(fs::exists(base / "Assets/Resources/outside.txt"));
}

TEST_F(DataStoreTest, EditorConfigIsOneCompactLineWithTwoMembers) {
    EXPECT_FALSE(EditorConfigManager::GetConfig());
    EXPECT_EQ(EditorConfigManager::GetTestScene(), (std::pair<std::string, std::string>{"", ""}));

    EditorConfigManager::SetTestScene("Main", "assets/scenes/Main.json");
    // The whole text is compared, so member order and the lack of spaces count too.
    EXPECT_EQ(FileText("Assets/Resources/Data/JsonData/TemplateCustomData/EditorConfig.json"),
              R"({"testSceneName":"Main","testScenePath":"assets/scenes/Main.json"})");
    EXPECT_EQ(EditorConfigManager::GetTestScene(),
              (std::pair<std::string, std::string>{"Main", "assets/scenes/Main.json"}));
    EXPECT_TRUE(JsonDataStore::Exists("TemplateCustomData/EditorConfig"));

    EditorConfigManager::ClearTestScene();
    EXPECT_EQ(EditorConfigManager::GetTestScene(), (std::pair<std::string, std::string>{"", ""}));
    EXPECT_TRUE(EditorConfigManager::GetConfig()) << "cleared, not removed";
}

TEST_F(DataStoreTest, TextThatIsNotTheRecordReadsAsNone) {
    // Broken syntax, then two texts that are valid JSON but not objects: all of them must read as
    // no record instead of throwing.
    for (const std::string text : {"{not json", "[1, 2]", "\"just a string\""}) {
        ASSERT_TRUE(ResourceDataStore::StoreData("JsonData/TemplateCustomData/EditorConfig.json", text));
        EXPECT_FALSE(EditorConfigManager::GetConfig()) << text;
        EXPECT_EQ(EditorConfigManager::GetTestScene().first, "") << text;
    }
    // A missing member reads as an empty string and does not spoil the one that is there.
    ASSERT_TRUE(
        ResourceDataStore::StoreData("JsonData/TemplateCustomData/EditorConfig.json", R"({"testSceneName": "X"})"));
    EXPECT_EQ(EditorConfigManager::GetTestScene(), (std::pair<std::string, std::string>{"X", ""}));
}

}  // namespace
