#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "game/core/GameState.h"
#include "game/core/SingletonComponent.h"

namespace game {

class UIManager;
class CameraManager;
class LevelManager;
class ObjectPoolingManager;
class Player;

using GameStateChangeHandler = std::function<void(GameState newgameState)>;

// The one game manager: holds the game state and announces every change, and is how the
// rest of the game reaches the managers and the player. Lives in the first scene and
// survives every later load.
class GameManager : public SingletonComponent<GameManager> {
public:
    GameState CurrentGameState = GameState::None;
    engine::Event<GameState> OnGameStateChanged;
    // Set in the scene.
    engine::Ref<game::UIManager> UIManager;
    // Each assigned by its owner as it comes to life.
    engine::Ref<game::CameraManager> CameraManager;
    engine::Ref<game::LevelManager> LevelManager;
    engine::Ref<game::ObjectPoolingManager> ObjectPoolingManager;
    engine::Ref<game::Player> Player;

    static constexpr int TargetFrameRate = 60;

    // Sets the new state first, then raises the event with it; the same state is ignored.
    void SetState(GameState newGameState);
    // Restarts the level through the scene loader, advancing the saved level first when
    // the level was completed.
    void LoadLevel(bool isLevelComplate);
    // Switches the engine's log output off.
    void SetLogger();

    void OnCreated() override;
};

}  // namespace game
