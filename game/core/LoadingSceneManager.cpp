/*
 * Carries the game from the loading scene to the requested one: a routine waits, loads in the
 * background, frees what is no longer used and then sets the main menu state. The routine is
 * static and takes the world and its own copy of the name, so it does not depend on this
 * component.
 */
#include "game/core/LoadingSceneManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace game {

void LoadingSceneManager::OnStart() {
    std::string sceneName = SceneLoader::CurrentLoadingSceneName;
    SceneLoader::CanLoad = true;
    engine::Component* host = SceneLoader::Instance();
    // Without an active loader this component runs the routine itself.
    if (!host || !host->Owner().ActiveInHierarchy()) host = this;
    host->StartRoutine(LoadRoutine(GetWorld(), std::move(sceneName)));
}

engine::Routine LoadingSceneManager::LoadRoutine(engine::World& world, std::string sceneName) {
    co_await engine::WaitSeconds{WaitTime};
    auto* scenes = world.FindService<engine::SceneManager>();
    if (!scenes) {
        engine::Log::Error("LoadingSceneManager: the world has no SceneManager service");
        co_return;
    }
    scenes->CollectGarbage();
    auto load = scenes->LoadSceneAsync(sceneName);
    while (!load->IsDone()) {
        SetProgress(load->Progress());
        co_await engine::NextFrame{};
    }
    // A failed load is only logged; the clean-up and the change of state still follow.
    if (!load->Error().empty()) engine::Log::Error("loading \"" + sceneName + "\" failed: " + load->Error());
    scenes->ReleaseUnusedAssets();
    scenes->CollectGarbage();
    if (GameManager* manager = GameManager::Instance()) manager->SetState(GameState::MainMenu);
}

}  // namespace game
