/*
 * Tests how scenes are requested and swapped, with a service that logs each load. The usual path
 * is Boot, then LoadScene, then Main, while the game state goes from None to MainMenu. A pending
 * request shows in SceneLoader's static members: CanLoad is false and CurrentLoadingSceneName
 * holds the target. The remaining tests load small inline scenes to look at the test scene choice,
 * the scene list and AutoDestroy on their own.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameTestWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EditorConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceDataStore.h"
#include "game/core/SceneLoader.h"

using game::GameManager;
using game::GameState;
using game::SceneLoader;

namespace {

// Counts scene loads and remembers their names.
class LoadLog : public engine::Service {
public:
    // Kept in load order with repeats, so a restart shows up as a second "LoadScene", "Main" pair.
    std::vector<std::string> Scenes;
    void OnSceneLoaded(engine::World& world) override { Scenes.push_back(world.CurrentSceneName()); }
};

class SceneLoaderTest : public GameTestWorld {
protected:
    void SetUp() override {
        // Added before a test loads anything, so that Boot is logged too. The world owns the
        // service; this pointer only observes it.
        log = &world->AddService<LoadLog>();
        game::ResourceDataStore::SetBaseDirectory(saveDir / "project");
    }
    // The base directory is set on the class and not on the world, so it would outlive this test
    // and leave the next one with this one's folder.
    void TearDown() override { game::ResourceDataStore::SetBaseDirectory({}); }
    LoadLog* log = nullptr;
};

TEST_F(SceneLoaderTest, StartUpGoesThroughTheLoadingSceneToTheLastSceneAndTheMainMenu) {
    LoadScene("Boot");
    EXPECT_FALSE(SceneLoader::CanLoad);
    EXPECT_EQ(SceneLoader::CurrentLoadingSceneName, "Main");
    // The request was made while Boot loaded, as the two checks above show, but the switch itself
    // takes place in this frame.
    Frame();
    EXPECT_EQ(log->Scenes, (std::vector<std::string>{"Boot", "LoadScene"}));
    EXPECT_EQ(world->FindObject("BootOnly"), nullptr) << "the first scene's own objects go";
    ASSERT_NE(world->FindObject("Game"), nullptr);
    ASSERT_NE(world->FindObject("Loader"), nullptr);
    ASSERT_NE(world->FindObject("Screens"), nullptr);

    Frame();  // the loading scene starts
    EXPECT_TRUE(SceneLoader::CanLoad);
    // The two frames above are 1/60 s each, so this reaches about 1.93 s, just short of the 2 s
    // wait.
    Run(1.9);
    EXPECT_EQ(log->Scenes.size(), 2u) << "nothing loads before 2 s have passed";
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameState::None);
    ASSERT_TRUE(RunUntil([&] { return log->Scenes.back() == "Main"; }));
    EXPECT_EQ(world->FindObject("Loading"), nullptr);
    EXPECT_NE(world->FindObject("Store"), nullptr);
    Frame();
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameState::MainMenu);
    EXPECT_NE(world->FindObject("Game"), nullptr);
}

TEST_F(SceneLoaderTest, RequestsWhileOneIsPendingAreIgnored) {
    LoadScene("Boot");
    SceneLoader* loader = SceneLoader::Instance();
    // Boot has already asked for Main, so both calls arrive while CanLoad is false. If either got
    // through, the name would turn into "Other" or a second "LoadScene" would be logged.
    loader->LoadScene();
    loader->LoadLoaderFor("Other");
    EXPECT_EQ(SceneLoader::CurrentLoadingSceneName, "Main");
    Frame();
    Frame();
    EXPECT_EQ(log->Scenes, (std::vector<std::string>{"Boot", "LoadScene"})) << "one loading scene";
    ASSERT_TRUE(RunUntil([&] { return log->Scenes.back() == "Main"; }));
    EXPECT_EQ(log->Scenes.size(), 3u);
}

TEST_F(SceneLoaderTest, LevelRestartReloadsTheMainSceneAndReturnsToTheMainMenu) {
    LoadScene("Boot");
    // The pointer is used across the four loads that follow Boot, which relies on the manager's
    // object being kept from scene to scene.
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager->CurrentGameState == GameState::MainMenu; }));
    manager->SetState(GameState::InGame);
    manager->LoadLevel(false);
    // The state drops to None at once, before a frame runs, so the wait below can only end on a
    // MainMenu reached after the restart.
    EXPECT_EQ(manager->CurrentGameState, GameState::None);
    ASSERT_TRUE(RunUntil([&] { return manager->CurrentGameState == GameState::MainMenu; }));
    EXPECT_EQ(log->Scenes, (std::vector<std::string>{"Boot", "LoadScene", "Main", "LoadScene", "Main"}));
}

// One case: the configured name and the index go in, Requested and Scene are what must come out. A
// negative Index stands for no index at all.
struct TestSceneCase {
    std::string ConfiguredName;
    int Index;
    bool Requested;
    std::string Scene;
};

class TryLoadTestSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<TestSceneCase> {};

TEST_P(TryLoadTestSceneTest, PrefersTheConfiguredNameThenTheIndex) {
    const TestSceneCase& c = GetParam();
    Load(nlohmann::json::parse(
        R"([{"name": "Loader", "components": [{"type": "SceneLoader", "allScenes": ["Other", "Main"]}]}])"));
    SceneLoader* loader = SceneLoader::Instance();
    game::EditorConfigManager::SetTestScene(c.ConfiguredName, "");
    loader->SetTestScene(c.Index < 0 ? std::nullopt : std::optional<int>(c.Index));
    EXPECT_EQ(loader->TryLoadTestScene(), c.Requested);
    // A request that was accepted is now pending, and that blocks further loads; with no request
    // the loader stays free.
    EXPECT_EQ(SceneLoader::CanLoad, !c.Requested);
    EXPECT_EQ(SceneLoader::CurrentLoadingSceneName, c.Scene);
}

// The list is "Other", "Main". A name of nothing but spaces counts as no name, and with no index
// either nothing is requested. Index 0 alone gives "Other". In the last case index 0 would also
// give "Other", but the name "Main" wins.
INSTANTIATE_TEST_SUITE_P(Cases, TryLoadTestSceneTest,
                         ::testing::Values(TestSceneCase{"  ", -1, false, ""}, TestSceneCase{"", 0, true, "Other"},
                                           TestSceneCase{"Other", -1, true, "Other"},
                                           TestSceneCase{"Main", 0, true, "Main"}));

TEST_F(SceneLoaderTest, SetTestSceneKeepsOnlyIndicesBelowTheListLength) {
    Load(nlohmann::json::parse(
        R"([{"name": "Loader", "components": [{"type": "SceneLoader", "allScenes": ["A", "B"]}]}])"));
    SceneLoader* loader = SceneLoader::Instance();
    // The order matters, because each value replaces the one before. With two entries only 0 and 1
    // are valid; the final 2 must clear the 0 stored just before it to -1, not leave it in place.
    const std::vector<std::pair<std::optional<int>, int>> cases = {{1, 1}, {std::nullopt, -1}, {0, 0}, {2, -1}};
    for (const auto& [given, expected] : cases) {
        loader->SetTestScene(given);
        EXPECT_EQ(loader->CurrentTestSceneIndex(), expected) << (given ? std::to_string(*given) : "none");
    }
}

TEST_F(SceneLoaderTest, AnIndexOutsideTheListIsResetBeforeTheFirstFrame) {
    Load(nlohmann::json::parse(R"([
      {"name": "Loader", "components": [{"type": "SceneLoader", "allScenes": ["A"], "_testSceneIndex": 3}]}])"));
    SceneLoader* loader = SceneLoader::Instance();
    // Loading takes the 3 as written. The range check comes with the next frame and turns it into
    // -1, since a list of one entry allows only index 0.
    EXPECT_EQ(loader->CurrentTestSceneIndex(), 3);
    Frame();
    EXPECT_EQ(loader->CurrentTestSceneIndex(), -1);
    EXPECT_TRUE(world->FindObject("Loader")->KeptAcrossLoads());
}

TEST_F(SceneLoaderTest, RandomSceneIsAlwaysAnEntryOfTheList) {
    Load(nlohmann::json::parse(
        R"([{"name": "Loader", "components": [{"type": "SceneLoader", "allScenes": ["A", "B", "C"]}]}])"));
    SceneLoader* loader = SceneLoader::Instance();
    std::set<std::string> seen;
    // With an even choice, the chance that 200 draws miss a given entry is (2/3)^200, far below
    // 1e-30, so the comparison with the full set is stable.
    for (int i = 0; i < 200; ++i) seen.insert(loader->GetRandomScene());
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
    // With no entries there is nothing to draw from, and the result is an empty name.
    loader->SetAllScenes({});
    EXPECT_EQ(loader->GetRandomScene(), "");
}

TEST_F(SceneLoaderTest, AutoDestroyRemovesItsObjectOneSecondAfterItsFirstFrame) {
    Load(nlohmann::json::parse(R"([{"name": "Puff", "components": [{"type": "AutoDestroy", "delay": 1}]}])"));
    Run(0.95);  // the first frame is at 1/60 s, so the removal is due at 1/60 + 1
    EXPECT_NE(world->FindObject("Puff"), nullptr);
    // This brings the total to 1.05 s, past the due time of about 1.017 s.
    Run(0.1);
    EXPECT_EQ(world->FindObject("Puff"), nullptr);
}

}  // namespace
