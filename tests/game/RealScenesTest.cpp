/*
 * Plays the project's scene files through start-up, pooling and the menus, and checks the outcome
 * by object path. The fixture adds the engine services; a test then loads Boot itself or calls
 * StartToMainMenu, which runs the world until the menu state is reached. From there the tests tap
 * buttons and read states, texts and saved settings. The paths must match the scene files, so
 * renaming an object there means changing it here too.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "TestGame.h"
#include "engine/audio/SilentBackend.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiText.h"
#include "game/audio/UIButton.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"

using game::GameManager;
using game::GameState;

namespace {

// The game's own scene files, with the engine services the app adds (no window).
class RealScenesTest : public GameTestWorld {
protected:
    RealScenesTest() : GameTestWorld(MC_ASSET_DIR) {}
    void SetUp() override {
        world->AddService<engine::UiService>().SetDrawListEnabled(false);
        world->AddService<engine::PhysicsService>();
        world->AddService<engine::NavigationService>(*world);
        world->AddService<engine::TweenService>();
        silent = &TestGame::AddSilentSound(*world);
    }
    // An ASSERT that fails in here ends this helper, not the test that called it: the failure is
    // recorded and the caller carries on.
    void StartToMainMenu() {
        LoadScene("Boot");
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->CurrentGameState == GameState::MainMenu; }, 5.0));
        // The main scene's level manager shows the menu as it is created; the loading routine
        // ends a frame later and shows it again. Start from there, as a player's tap would.
        Run(0.1);
    }
    // False means either that the object is off, itself or through a parent, or that the path
    // doesn't exist.
    bool Active(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        return o && o->ActiveInHierarchy();
    }
    // Calls Click on the component directly, so no pointer position or layout is involved. The
    // object at the path must itself carry the UiButton.
    void Tap(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::UiButton>()->Click();
    }
    engine::SilentBackend* silent = nullptr;
};

TEST_F(RealScenesTest, StartUpShowsTheLoadingScreenThenTheMainMenuOverTheStore) {
    LoadScene("Boot");
    Frame();
    ASSERT_NE(world->FindObject("LoadingScreen/Title"), nullptr);
    EXPECT_EQ(world->FindObject("LoadingScreen/Title")->GetComponent<engine::UiText>()->Text, "Mint Condition");
    EXPECT_FALSE(Active("UI/MainMenuGroup")) << "no screen group while the state is None";
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->CurrentGameState == GameState::MainMenu; }, 5.0));
    // The loading screen stays for at least 2 s even when the menu state could come sooner; the
    // wait above gives up at 5.
    EXPECT_GE(world->Now(), 2.0);
    EXPECT_NE(world->FindObject("Store/Floor"), nullptr);
    EXPECT_EQ(world->FindObject("LoadingScreen"), nullptr);
    EXPECT_TRUE(Active("UI/MainMenuGroup"));
    EXPECT_TRUE(Active("UI/AlwaysOnGroup"));
    EXPECT_FALSE(Active("UI/AlwaysOnGroup/SettingMenu"));
    bool music = false;
    // The |= keeps an earlier match, so one looped play of the clip anywhere in the record is
    // enough.
    for (const auto& p : silent->Plays()) music |= p.ClipName == "music_store_loop" && p.Loop;
    EXPECT_TRUE(music) << "the music starts with the first scene";
}

TEST_F(RealScenesTest, ThePoolHoldsPricedLookalikeProductsAndBills) {
    // Stored before start-up, so the value is already there when the pool is made. Its effect
    // shows in the prices at the end: 12 for FigureDoom, against 1 for ComicIron, for which this
    // test saves nothing.
    game::Prefs::SetInt("drDoomFigureIteInt", 3);
    StartToMainMenu();
    auto* pool = GameManager::Instance()->ObjectPoolingManager.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Items.size(), 9u);
    // Made ready at the start, enough for a store in full swing (a price upgrade reprices
    // only these).
    EXPECT_EQ(pool->SpidermanComicPool.size(), 48u);
    EXPECT_EQ(pool->MoneyPool.size(), 48u);
    EXPECT_EQ(pool->NonInteractableMoneyPool.size(), 48u);
    for (int kind = 1; kind <= 9; ++kind) {
        game::Item* item = pool->GetItemFromPool(static_cast<game::ItemType>(kind));
        ASSERT_NE(item, nullptr) << kind;
        // Integer division puts three kinds in each area: 1 to 3 give 1, 4 to 6 give 2, 7 to 9
        // give 3. Kind 7, for example, is (7 - 1) / 3 + 1 = 3.
        EXPECT_EQ(static_cast<int>(item->AreaType), (kind - 1) / 3 + 1) << kind;
        EXPECT_FALSE(item->ItemSprite.empty()) << kind;
        EXPECT_EQ(item->Colliders.size(), 1u) << kind;
        EXPECT_NE(item->Rigidbody.Get(), nullptr) << kind;
        EXPECT_EQ(&item->Rigidbody->Owner(), &item->Owner()) << "the copy's references point into the copy";
        EXPECT_TRUE(item->Owner().ActiveInHierarchy());
        EXPECT_GT(item->Owner().ChildCount(), 3u) << "built from several pieces";
    }
    EXPECT_EQ(pool->GetItemFromPool(game::ItemType::FigureDoom)->Cost, 12);
    EXPECT_EQ(pool->GetItemFromPool(game::ItemType::ComicIron)->Cost, 1);
}

TEST_F(RealScenesTest, TappingStartEntersTheGameAndTheSettingsToggleTheSound) {
    StartToMainMenu();
    Tap("UI/MainMenuGroup/BtnTapToStart");
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameState::InGame);
    EXPECT_TRUE(Active("UI/InGameGroup/Joystick"));
    EXPECT_FALSE(Active("UI/MainMenuGroup"));
    EXPECT_EQ(world->FindObject("UI/AlwaysOnGroup/MoneyPanel/TxtCurrency")->GetComponent<engine::UiText>()->Text, "0");

    Tap("UI/AlwaysOnGroup/BtnSettings");
    ASSERT_TRUE(Active("UI/AlwaysOnGroup/SettingMenu"));
    auto* music = world->FindObject("UI/AlwaysOnGroup/SettingMenu/Panel/MusicToggle")->GetComponent<game::UIButton>();
    EXPECT_EQ(music->CurrentType, game::ButtonType::On);
    // The tap goes to the engine's UiButton on the Track child, while the on/off state is read
    // from the game's UIButton on the parent.
    Tap("UI/AlwaysOnGroup/SettingMenu/Panel/MusicToggle/Track");
    EXPECT_EQ(music->CurrentType, game::ButtonType::Off);
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(game::Prefs::GetFloat("MusicMul", -1), 0.0f);
    Tap("UI/AlwaysOnGroup/SettingMenu/Panel/BtnClose");
    EXPECT_FALSE(Active("UI/AlwaysOnGroup/SettingMenu"));
    // Half a second more, so that a delayed change of state after closing the menu would show up
    // as well.
    Run(0.5);
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameState::InGame);
}

}  // namespace
