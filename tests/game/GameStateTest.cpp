/*
 * Drives the game manager through state changes, level loads, destruction and repeated loading,
 * and checks who hears of it and which objects remain. Listeners from the test scene append lines
 * to one static list, which the tests empty and compare after a step. A line holds the label and
 * two numbers, which read 1/1 for MainMenu, 3/3 for InGame and 0/0 for None. The last part checks
 * the singletons: how an instance is found, remembered, made on demand and forgotten.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "StateListener.h"
#include "engine/base/Log.h"
#include "game/core/AutoSingletonComponent.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/economy/UserData.h"

using game::GameManager;
using game::GameState;
using Lines = std::vector<std::string>;

namespace {

// A game manager without a scene loader, plus listeners created in file order.
const nlohmann::json kManagers = nlohmann::json::parse(R"([
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "First", "components": [{"type": "StateListener", "Label": "first"}]},
  {"name": "Second", "components": [{"type": "StateListener", "Label": "second"}]}
])");

class GameStateTest : public GameTestWorld {
protected:
    void SetUp() override {
        // Has to come before Load, since the scene text names the StateListener type.
        StateListener::Register();
        // The list is static and outlives a test, so lines left by an earlier one are dropped.
        StateListener::Heard().clear();
        // The log switch is global too. It is turned on here so that a test can see start-up turn
        // it off.
        engine::Log::SetEnabled(true);
    }
    // Hands over the lines and leaves the shared list empty, so the next call returns just what
    // was heard in between.
    Lines Take() {
        Lines out;
        out.swap(StateListener::Heard());
        return out;
    }
};

TEST_F(GameStateTest, ChangesReachEveryManagerInCreationOrderAfterTheStateIsSet) {
    Load(kManagers);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentGameState, GameState::None);

    manager->SetState(GameState::MainMenu);
    EXPECT_EQ(Take(), (Lines{"first:1/1", "second:1/1"}));
    manager->SetState(GameState::MainMenu);
    EXPECT_TRUE(Take().empty()) << "setting the current state raises nothing";
    manager->SetState(GameState::InGame);
    EXPECT_EQ(Take(), (Lines{"first:3/3", "second:3/3"}));
}

TEST_F(GameStateTest, DestroyedManagerStopsHearingAndOutlivingTheGameManagerIsSafe) {
    Load(kManagers);
    GameManager* manager = GameManager::Instance();
    world->Destroy(*world->FindObject("First"));
    // Completes the destruction at once, so the state change below already meets a world without
    // the first listener.
    world->FlushDestroyed();
    manager->SetState(GameState::InGame);
    EXPECT_EQ(Take(), (Lines{"second:3/3"}));

    // The game manager goes first; the listener's own destruction must still complete.
    world->Destroy(*world->FindObject("Game"));
    world->FlushDestroyed();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    world->Destroy(*world->FindObject("Second"));
    world->FlushDestroyed();
    EXPECT_EQ(world->FindObject("Second"), nullptr);
}

TEST_F(GameStateTest, StartUpFixesFrameRateSilencesLogAndSurvivesLoads) {
    // A rate other than 60, so that the 60 read below must come from the manager's start-up.
    world->SetTargetFrameRate(30);
    Load(kManagers);
    EXPECT_EQ(world->TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_TRUE(world->FindObject("Game")->KeptAcrossLoads());
    EXPECT_FALSE(world->FindObject("First")->KeptAcrossLoads());
}

// Before is the state set ahead of LoadLevel, and Heard holds the lines LoadLevel itself must
// cause.
struct LoadLevelCase {
    bool Complete;
    GameState Before;
    int LevelAfter;
    Lines Heard;
};

class LoadLevelTest : public GameStateTest, public ::testing::WithParamInterface<LoadLevelCase> {};

TEST_P(LoadLevelTest, AdvancesTheLevelOnlyWhenCompleteAndEndsInNone) {
    const LoadLevelCase& c = GetParam();
    Load(kManagers);
    GameManager* manager = GameManager::Instance();
    manager->SetState(c.Before);
    // Throws away the lines caused by entering the starting state, which are not under test.
    Take();
    manager->LoadLevel(c.Complete);
    EXPECT_EQ(game::UserData::GetLevel(), c.LevelAfter);
    EXPECT_EQ(manager->CurrentGameState, GameState::None);
    EXPECT_EQ(Take(), c.Heard);
}

// A fresh save folder starts at level 1, and completing moves it to 2. In the last case the state
// is None already, so ending in None changes nothing and no line is heard.
INSTANTIATE_TEST_SUITE_P(Cases, LoadLevelTest,
                         ::testing::Values(LoadLevelCase{false, GameState::InGame, 1, {"first:0/0", "second:0/0"}},
                                           LoadLevelCase{true, GameState::InGame, 2, {"first:0/0", "second:0/0"}},
                                           LoadLevelCase{false, GameState::None, 1, {}}));

TEST_F(GameStateTest, SecondGameManagerAndSceneLoaderRemoveTheirOwnObjects) {
    Load(nlohmann::json::parse(R"([
      {"name": "Game", "components": [{"type": "GameManager"}]},
      {"name": "Loader", "components": [{"type": "SceneLoader", "allScenes": ["Main"]}]}])"));
    GameManager* first = GameManager::Instance();
    game::SceneLoader* firstLoader = game::SceneLoader::Instance();
    // Adds to the same world, where the first pair still lives. The newcomers must be gone by the
    // time Load returns, with no flush by the test.
    Load(nlohmann::json::parse(R"([
      {"name": "Game2", "components": [{"type": "GameManager"}]},
      {"name": "Loader2", "components": [{"type": "SceneLoader", "allScenes": ["Main"]}]}])"));
    EXPECT_EQ(world->FindObject("Game2"), nullptr);
    EXPECT_EQ(world->FindObject("Loader2"), nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(game::SceneLoader::Instance(), firstLoader);
}

TEST_F(GameStateTest, InstanceFindsNothingUntilOneIsActiveThenRemembersIt) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto built =
        Load(nlohmann::json::parse(R"([{"name": "Game", "active": false, "components": [{"type": "GameManager"}]}])"));
    EXPECT_EQ(GameManager::Instance(), nullptr) << "an inactive manager is not found";
    // The failed lookup above must not be remembered: once the object is active, the next call has
    // to search again.
    built[0]->SetActive(true);
    GameManager* found = GameManager::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->Owner(), built[0]);
    built[0]->SetActive(false);
    EXPECT_EQ(GameManager::Instance(), found) << "the remembered instance stays while it lives";
}

}  // namespace

namespace {

// The class passes itself as the template argument, so the base can create and return a Helper
// without a cast.
class Helper : public game::AutoSingletonComponent<Helper> {};

TEST_F(GameStateTest, AutoSingletonMakesItsObjectOnceAndForgetsItWhenDestroyed) {
    engine::Describe<Helper>("Helper");
    Helper* first = Helper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "Helper (AutoCreated)");
    EXPECT_EQ(Helper::Instance(), first);
    EXPECT_EQ(world->FindComponents<Helper>().size(), 1u);

    world->Destroy(first->Owner());
    world->FlushDestroyed();
    // The new object may get the old one's address, so the pointers are not compared; finding the
    // object by name and counting one component shows that it was made anew.
    Helper* second = Helper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(world->FindObject("Helper (AutoCreated)"), nullptr);
    EXPECT_EQ(world->FindComponents<Helper>().size(), 1u);
}

}  // namespace
