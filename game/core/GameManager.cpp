/*
 * Starts the game and steers its level changes. Creation sets the frame rate, keeps the owner
 * across loads and asks the scene loader for the first load; later state changes go out through
 * one event.
 */
#include "game/core/GameManager.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/SceneLoader.h"
#include "game/economy/UserData.h"

namespace game {

void GameManager::OnCreated() {
    SingletonComponent<GameManager>::OnCreated();
    GetWorld().SetTargetFrameRate(TargetFrameRate);
    GetWorld().KeepAcrossLoads(Owner());
    SetLogger();
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene();
}

void GameManager::SetState(GameState newGameState) {
    if (newGameState == CurrentGameState) return;
    CurrentGameState = newGameState;
    OnGameStateChanged.Raise(newGameState);
}

void GameManager::LoadLevel(bool isLevelComplate) {
    // Advanced before the log line and the load, so both already work with the new level.
    if (isLevelComplate) UserData::SetNextLevel();
    engine::Log::Info("Level " + std::to_string(UserData::GetLevel()));
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene();
    SetState(GameState::None);
}

void GameManager::SetLogger() { engine::Log::SetEnabled(false); }

}  // namespace game
