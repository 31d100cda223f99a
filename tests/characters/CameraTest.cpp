/*
 * Checks the camera that trails the player and a look camera that switches itself off after a
 * while. A test calls Start to build the shell, a floor, the camera rig and, if wanted, a player,
 * then advances game time with Steps or Run and reads positions or active flags. The expected
 * following position is the player's position plus the rig's offset (0, 10, -8).
 */
#include <memory>

#include "CharacterFixture.h"
#include "engine/ui/Joystick.h"
#include "game/core/CameraKeepFollowingState.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"

using nlohmann::json;

namespace {

// The camera starts far from where it belongs, turned down towards the store.
const char* CameraRig = R"({"name": "MainCamera", "position": [50, 50, 50], "rotation": [50, 0, 0], "components": [
    {"type": "Camera", "Main": true}, {"type": "CameraManager", "Offset": [0, 10, -8], "MainCam": {"ref": "MainCamera"}}]})";

class CameraTest : public CharacterTest {
protected:
    void Start(bool withPlayer = true) {
        json scene = ShellScene();
        scene.push_back(Floor());
        if (withPlayer) scene.push_back(json::parse(R"({"template": "Player", "position": [3, 0, 5]})"));
        scene.push_back(json::parse(CameraRig));
        // Loaded inactive, so its wait begins when a test switches it on and not at load.
        scene.push_back(
            json::parse(R"({"name": "LookAtShelf", "active": false, "components": [{"type": "NextCam"}]})"));
        Load(scene);
        manager = &Get<game::CameraManager>("MainCamera");
    }
    glm::vec3 CameraAt() { return Obj("MainCamera").Position(); }

    game::CameraManager* manager = nullptr;
};

TEST_F(CameraTest, StandsAtThePlayerPlusTheOffsetAfterEachFrame) {
    Start();
    const glm::quat turned = Obj("MainCamera").Rotation();
    Steps(1);
    // Player (3, 0, 5) plus offset (0, 10, -8) gives (3, 10, -3).
    EXPECT_NEAR(glm::distance(CameraAt(), glm::vec3(3, 10, -3)), 0.0f, 1e-3f);
    EXPECT_EQ(Obj("MainCamera").Rotation(), turned) << "the rotation is the scene's";
    EXPECT_EQ(game::GameManager::Instance()->CameraManager.Get(), manager);
    EXPECT_NE(std::dynamic_pointer_cast<game::CameraKeepFollowingState>(manager->CurrentCameraState), nullptr);

    // Rigidly, whatever moved the camera meanwhile and wherever the player walks.
    Get<engine::Joystick>("UI/InGame/Joystick").SetScriptedValue(glm::vec2(1, 0));
    for (int i = 0; i < 30; ++i) {
        // Knocks the camera away before the step, so a follower that eased back would miss the
        // tolerance.
        Obj("MainCamera").SetPosition({-7, 1, 2});
        Steps(1);
        ASSERT_NEAR(glm::distance(CameraAt(), Obj("Player").Position() + glm::vec3(0, 10, -8)), 0.0f, 1e-4f)
            << "frame " << i;
    }
    // The walk starts at x = 3, so this proves that the loop did not just watch a standing player.
    EXPECT_GT(Obj("Player").Position().x, 4.0f);
}

TEST_F(CameraTest, WithoutAPlayerTheCameraStaysWhereTheSceneHasIt) {
    Start(false);
    Steps(3);
    EXPECT_EQ(CameraAt(), glm::vec3(50, 50, 50));
}

TEST_F(CameraTest, LookCameraSwitchesItselfOffOneAndAHalfSecondsAfterItWasFirstSwitchedOn) {
    Start();
    Steps(1);
    engine::Object& look = Obj("LookAtShelf");
    look.SetActive(true);
    Run(1.0);
    look.SetActive(true);  // already on: no second wait
    Run(0.46);
    EXPECT_TRUE(look.ActiveSelf());
    // At 1.46 s it was still on; 1.52 s is past the wait. A restart at 1.0 s would have kept it on
    // until 2.5 s.
    Run(0.06);
    EXPECT_FALSE(look.ActiveSelf());
    // Each new opening starts a new look.
    Run(1.0);
    look.SetActive(true);
    Run(1.46);
    EXPECT_TRUE(look.ActiveSelf());
    Run(0.06);
    EXPECT_FALSE(look.ActiveSelf());
}

}  // namespace
