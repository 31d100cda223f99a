#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"

namespace game {

class GameComponentRegistration;

// Every scene change goes through the loading scene: a request records the scene wanted
// and opens "LoadScene", whose manager loads it after a short wait. Requests made while
// one is pending are ignored.
class SceneLoader : public SingletonComponent<SceneLoader> {
public:
    // The scene the loading scene is to load next.
    static inline std::string CurrentLoadingSceneName;
    // False from a request until the loading scene has started.
    static inline bool CanLoad = true;

    // The scenes of the game; the last one is the main scene.
    std::vector<std::string> allScenes;

    // Requests the main scene (the last of allScenes) through the loading scene.
    void LoadScene();
    void LoadLoaderFor(const std::string& requestedScene);
    // Requests the configured test scene; false (and nothing requested) when none is set.
    bool TryLoadTestScene();
    // A uniformly random entry of allScenes; empty when the list is empty.
    std::string GetRandomScene();
    // A value below the length of allScenes selects it; none or a larger value gives -1.
    void SetTestScene(std::optional<int> index = std::nullopt);
    const std::vector<std::string>& GetAllScenes() const { return allScenes; }
    int CurrentTestSceneIndex() const { return _testSceneIndex; }
    void SetAllScenes(std::vector<std::string> scenes) { allScenes = std::move(scenes); }

    // A fresh run: no request pending, nothing recorded.
    static void ResetRun();

    void OnCreated() override;
    void OnStart() override;

private:
    friend class GameComponentRegistration;
    // Opens the loading scene at the end of this frame (or of the next one when asked
    // outside a frame), never in the middle of a scene that is still coming to life.
    void OpenLoadingScene();

    int _testSceneIndex = 0;
};

}  // namespace game
