#include "CharacterFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiService.h"
#include "game/characters/Player.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIInGameGroup.h"
#include "game/ui/UIManager.h"

using game::GameManager;
using game::GameState;

namespace {

// The game's own scenes, from the first one to the store in play.
class MainSceneTest : public CharacterTest {
protected:
    void SetUp() override {
        world.AddService<engine::UiService>().SetDrawListEnabled(false);
        auto& scenes = world.GetService<engine::SceneManager>();
        scenes.SetWaitForBackgroundLoads(true);
        scenes.LoadScene("Boot");
        // Background loads finish at the end of the frame they are asked in, so game frames
        // alone bring the menu up (the loading screen waits 2 s of game time).
        for (int i = 0; i < 600 && State() != GameState::MainMenu; ++i) Steps(1);
        ASSERT_EQ(State(), GameState::MainMenu);
        GameManager::Instance()->SetState(GameState::InGame);
        Steps(1);
    }
    static GameState State() {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->CurrentGameState : GameState::None;
    }
    game::Player& ThePlayer() { return *GameManager::Instance()->Player.Get(); }
    engine::Joystick& Stick() { return *GameManager::Instance()->UIManager->InGameGroup->Joystick.Get(); }
};

TEST_F(MainSceneTest, PlayerWalksTheStoreUnderTheStickWithTheCameraAtItsOffset) {
    ASSERT_NE(GameManager::Instance()->Player.Get(), nullptr)
        << world.GetService<engine::SceneManager>().LastError() << " scene " << world.CurrentSceneName()
        << " player object " << (world.FindObject("Player") != nullptr);
    game::CameraManager* camera = GameManager::Instance()->CameraManager.Get();
    ASSERT_NE(camera, nullptr);
    game::Player& player = ThePlayer();
    EXPECT_EQ(player.CharacterCanvas.Get(), GameManager::Instance()->UIManager->InGameGroup->PlayerCanvas.Get());
    const glm::vec3 start = player.Owner().Position();
    EXPECT_NEAR(glm::distance(camera->Owner().Position(), start + camera->Offset), 0.0f, 1e-3f);
    EXPECT_GT(camera->Offset.y, 5.0f) << "from above";
    EXPECT_LT(camera->Offset.z, -5.0f) << "and behind";

    Stick().SetScriptedValue(glm::vec2(0, 1));  // up: into the store
    Run(1.0);
    const glm::vec3 walked = player.Owner().Position();
    EXPECT_GT(walked.z - start.z, 4.0f);
    EXPECT_NEAR(walked.y, start.y, 0.05f) << "it walks on the floor";
    EXPECT_NEAR(glm::distance(camera->Owner().Position(), walked + camera->Offset), 0.0f, 1e-3f);

    // The back wall stops it.
    Run(6.0);
    EXPECT_LT(player.Owner().Position().z, 15.0f);
    Stick().SetScriptedValue(glm::vec2(0, 0));
    Steps(1);
    EXPECT_EQ(player.MainStateType(), game::CharacterMainStateType::Idle);
}

}  // namespace
