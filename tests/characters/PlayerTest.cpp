/*
 * Checks the player built from its template: its wiring, its levels, walking and turning under the
 * stick, and its hold on the notice panel. The constructor loads the scene but does not step it,
 * so a test that needs the idle state or the panel link steps one frame first. Movement tests then
 * set a scripted stick value, step frames of 0.02 s and read position, yaw, constraints and
 * animator flags. The step that sees the stick deflected only changes the state; motion and
 * turning come from the next one.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CharacterModel.h"
#include "engine/ui/Joystick.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/stations/Item.h"
#include "game/ui/UIPlayerCanvas.h"

using game::CharacterMainStateType;
using game::Player;
using nlohmann::json;

namespace {

// The player from its template on a floor, with the game shell around it.
class PlayerTest : public CharacterTest {
protected:
    // The pointers are looked up after Load because the components do not exist before it. They
    // are borrowed from the world and not owned here.
    PlayerTest() {
        json scene = ShellScene();
        scene.push_back(Floor());
        scene.push_back(json::parse(R"({"template": "Player", "position": [0, 0, 0]})"));
        Load(scene);
        player = &Get<Player>("Player");
        body = &Get<engine::Rigidbody>("Player");
        animator = &Get<engine::Animator>("Player");
        stick = &Get<engine::Joystick>("UI/InGame/Joystick");
    }

    void Stick(float h, float v) { stick->SetScriptedValue(glm::vec2(h, v)); }
    glm::vec3 Position() { return Obj("Player").Position(); }
    // Degrees from +Z towards +X.
    float Yaw() {
        // Forward (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90; x goes first in atan2 because
        // the angle is measured from +Z.
        const glm::vec3 f = Obj("Player").Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::Joystick* stick = nullptr;
};

TEST_F(PlayerTest, TemplateIsACarryingFigureWithFrozenRotation) {
    EXPECT_NE(Obj("Player").GetComponent<engine::CharacterModel>(), nullptr);
    EXPECT_NE(Obj("Player").GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(player->Rigidbody.Get(), body);
    EXPECT_EQ(player->Animator.Get(), animator);
    // Masked, so the test asks only for the rotation bits and does not mind further frozen axes.
    EXPECT_EQ(body->Constraints() & engine::Rigidbody::FreezeRotation, engine::Rigidbody::FreezeRotation);
    ASSERT_NE(player->ItemRefPos.Get(), nullptr);
    EXPECT_EQ(player->ItemRefPos->Parent(), player->ItemParent.Get());
    ASSERT_NE(player->CanvasPlacer.Get(), nullptr);
    EXPECT_GT(player->CanvasPlacer->Position().y, 1.6f) << "the panel floats above the head";
    EXPECT_NE(player->MoneyParent.Get(), nullptr);
    // A fresh player keeps its scene object's speed and capacity.
    EXPECT_EQ(player->MoveSpeed, 5);
    EXPECT_EQ(player->ItemCapacity, 2);
}

TEST_F(PlayerTest, RegistersWithTheGameManagerAndTakesThePlayerPanel) {
    EXPECT_EQ(game::GameManager::Instance()->Player.Get(), player);
    // Registration is in place right after Load, but the panel links are checked only once a frame
    // has run.
    Steps(1);
    auto& canvas = Get<game::UIPlayerCanvas>("UI/InGame/PlayerCanvas");
    EXPECT_EQ(player->CharacterCanvas.Get(), &canvas);
    EXPECT_EQ(canvas.Character.Get(), player);
    EXPECT_EQ(player->MainStateType(), CharacterMainStateType::Idle);
    EXPECT_FLOAT_EQ(animator->Speed, 1.3f);
}

struct LevelCase {
    int Level;
    int Speed;
    int Capacity;
    // The changed rows fit 0.8 + Speed / 10: speed 7 gives 1.5.
    float AnimSpeed;
};

class PlayerLevelTest : public PlayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayerLevelTest, LevelSetsSpeedCapacityAndAnimationSpeed) {
    const LevelCase c = GetParam();
    // These start values differ from what levels 0 to 3 set, so a level that is ignored, such as 4
    // or -1, shows up as 3, 9 and 0.25 left in place.
    player->MoveSpeed = 3;
    player->ItemCapacity = 9;
    animator->Speed = 0.25f;
    player->SetMoveSpeed(c.Level);
    player->SetCapacity(c.Level);
    EXPECT_EQ(player->MoveSpeed, c.Speed);
    EXPECT_EQ(player->ItemCapacity, c.Capacity);
    EXPECT_FLOAT_EQ(animator->Speed, c.AnimSpeed);
}

// Levels outside 0..3 leave speed, capacity and animation speed as they were.
INSTANTIATE_TEST_SUITE_P(Table, PlayerLevelTest,
                         ::testing::Values(LevelCase{0, 5, 2, 1.3f}, LevelCase{1, 7, 3, 1.5f}, LevelCase{2, 8, 4, 1.6f},
                                           LevelCase{3, 8, 4, 1.6f}, LevelCase{4, 3, 9, 0.25f},
                                           LevelCase{-1, 3, 9, 0.25f}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes Minus1.
                             const int l = info.param.Level;
                             return l < 0 ? std::string("Minus") + std::to_string(-l) : "Level" + std::to_string(l);
                         });

TEST_F(PlayerTest, StickStartsTheWalkOneStepAfterItIsDeflectedAndStopsAtOnce) {
    Steps(1);
    ASSERT_EQ(body->Constraints(), engine::Rigidbody::FreezeAll) << "frozen in place while idle";
    const glm::vec3 start = Position();

    Stick(0.5f, 0.0f);
    Steps(1);
    EXPECT_EQ(player->MainStateType(), CharacterMainStateType::Move);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_NEAR(Position().x, start.x, 1e-4f) << "the step that notices the stick does not move yet";
    EXPECT_NE(body->Constraints(), engine::Rigidbody::FreezeAll);

    // Half deflection at speed 5: 2.5 units per second along world x.
    Steps(50);
    // 50 steps of 0.02 s are one second, hence 5 * 0.5 = 2.5 units.
    EXPECT_NEAR(Position().x - start.x, 2.5f, 0.01f);
    EXPECT_NEAR(Position().z, start.z, 1e-3f);

    Stick(0.0f, 0.0f);
    const glm::vec3 before = Position();
    // One more walking step would cover 2.5 * 0.02 = 0.05 units, far over the tolerance below, so
    // the stop must take effect in this very step.
    Steps(1);
    EXPECT_EQ(player->MainStateType(), CharacterMainStateType::Idle);
    EXPECT_FALSE(animator->GetBool("Move"));
    EXPECT_NEAR(glm::distance(Position(), before), 0.0f, 1e-3f);
    EXPECT_EQ(body->Constraints(), engine::Rigidbody::FreezeAll);
    Steps(10);
    EXPECT_NEAR(glm::distance(Position(), before), 0.0f, 1e-3f);
}

TEST_F(PlayerTest, ConstraintsFromTheSceneComeBackWhileWalking) {
    Steps(1);
    Stick(0.0f, 1.0f);
    Steps(2);
    // Compared without a mask: a position axis left frozen from the idle state would fail here.
    EXPECT_EQ(body->Constraints(), static_cast<unsigned>(engine::Rigidbody::FreezeRotation));
}

TEST_F(PlayerTest, TurnsTowardsTheStickByRotateSpeedTimesTheStep) {
    player->RotateSpeed = 5;
    Steps(1);
    Stick(0.5f, 0.0f);
    Steps(1);  // idle -> move
    const float factor = 0.02f * 5.0f;
    for (int step = 1; step <= 3; ++step) {
        Steps(1);
        // A step closes a tenth of the angle that is left (0.02 * 5 = 0.1), so the yaw runs 9,
        // 17.1, 24.39 degrees and nears 90 without overshooting.
        const float expected = 90.0f * (1.0f - std::pow(1.0f - factor, static_cast<float>(step)));
        EXPECT_NEAR(Yaw(), expected, 0.05f) << "after step " << step;
    }
    Steps(200);
    EXPECT_NEAR(Yaw(), 90.0f, 0.05f);
}

TEST_F(PlayerTest, GivingAProductAwayHidesThePlayerPanel) {
    Load(json::parse(R"([{"name": "Fig", "components": [{"type": "Rigidbody", "UseGravity": false},
        {"type": "SpidermanFigure", "Type": 2, "Rigidbody": {"ref": "Fig"}}]}])"));
    Steps(1);
    auto& canvas = Get<game::UIPlayerCanvas>("UI/InGame/PlayerCanvas");
    auto* fig = Obj("Fig").GetComponent<game::Item>();
    player->AddItemList(*fig);
    // Gives the figure time to land, since a product still in the air cannot be given away.
    Run(1.0);
    ASSERT_EQ(player->Items.size(), 1u);
    // Switched on explicitly, so the panel found off below was hidden by giving the product away.
    canvas.Activate(true);
    ASSERT_NE(player->RemoveItemList(game::ItemType::FigureSpider), nullptr);
    EXPECT_FALSE(canvas.Owner().ActiveSelf());
}

}  // namespace
