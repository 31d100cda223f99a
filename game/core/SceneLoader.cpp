/*
 * Turns a wish for a scene into a recorded name plus a switch to the loading scene. LoadScene and
 * TryLoadTestScene only choose the name; LoadLoaderFor guards, records and opens. The name and the
 * guard are static, so they do not depend on one component instance.
 */
#include "game/core/SceneLoader.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/EditorConfigManager.h"
#include "game/core/GlobalConsts.h"

namespace game {

namespace {
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

// Statics outlive a run within the same process; a guard left false would make the next run ignore
// its requests.
void SceneLoader::ResetRun() {
    CurrentLoadingSceneName.clear();
    CanLoad = true;
}

void SceneLoader::OnCreated() { SingletonComponent<SceneLoader>::OnCreated(); }

void SceneLoader::OnStart() {
    GetWorld().KeepAcrossLoads(Owner());
    // With three scenes an index of 3 or more becomes -1, meaning no test scene; with an empty
    // list the default 0 does too.
    if (_testSceneIndex != -1 && _testSceneIndex >= static_cast<int>(allScenes.size())) _testSceneIndex = -1;
}

void SceneLoader::LoadScene() {
    if (allScenes.empty()) {
        engine::Log::Error("SceneLoader on \"" + Owner().Path() + "\": allScenes is empty, no main scene to load");
        return;
    }
    LoadLoaderFor(allScenes.back());
}

void SceneLoader::LoadLoaderFor(const std::string& requestedScene) {
    if (!CanLoad) return;
    // Closed before the scene opens, so a second request cannot replace the recorded name.
    CanLoad = false;
    CurrentLoadingSceneName = requestedScene;
    OpenLoadingScene();
}

void SceneLoader::OpenLoadingScene() {
    auto load = [this] {
        auto* scenes = GetWorld().FindService<engine::SceneManager>();
        if (!scenes) {
            engine::Log::Error("SceneLoader: the world has no SceneManager service");
            return;
        }
        scenes->LoadScene(GlobalConsts::LoadSceneName);
    };
    // Inside a frame the scene manager itself waits for the frame's end.
    if (GetWorld().InFrame())
        load();
    else
        Invoke("OpenLoadingScene", 0.0, load);
}

bool SceneLoader::TryLoadTestScene() {
    std::string name = EditorConfigManager::GetTestScene().first;
    // A configured name wins over the index and need not be in allScenes; one made only of
    // whitespace counts as unset.
    if (Blank(name)) {
        if (_testSceneIndex < 0 || _testSceneIndex >= static_cast<int>(allScenes.size())) return false;
        name = allScenes[_testSceneIndex];
    }
    LoadLoaderFor(name);
    return true;
}

std::string SceneLoader::GetRandomScene() {
    engine::Log::Info("Load Random Scene");
    if (allScenes.empty()) return {};
    return allScenes[GetWorld().Rand().Range(0, static_cast<int>(allScenes.size()))];
}

void SceneLoader::SetTestScene(std::optional<int> index) {
    // The cast keeps the comparison signed; against an unsigned size a negative index would look
    // huge.
    if (index && *index < static_cast<int>(allScenes.size()))
        _testSceneIndex = *index;
    else
        _testSceneIndex = -1;
}

}  // namespace game
