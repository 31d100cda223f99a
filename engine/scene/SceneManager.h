#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Service.h"

namespace engine {

class Object;
class World;

// A scene load running in the background: the file is read and checked on a worker
// thread, then the objects are made on the main thread at the end of a frame.
class SceneLoadOperation {
public:
    // 0..0.9 while reading, 1 once the scene is in place.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Empty unless the load failed; the open scenes are then left as they were.
    const std::string& Error() const { return _error; }
    const std::string& SceneName() const { return _name; }

private:
    friend class SceneManager;
    std::string _name;
    std::atomic<float> _progress{0.0f};
    bool _done = false;
    std::string _error;
    std::future<nlohmann::json> _file;
};

// Loads scene files by name from a folder (<folder>/<name>.json) in place of the open
// scenes, keeping the objects marked to survive loads.
//
// A scene file: {"settings": {...}, "objects": [...]} (see SceneBuilder for objects).
// Templates named by objects are read from the templates folder.
class SceneManager : public Service {
public:
    SceneManager(World& world, std::string sceneFolder, std::string templateFolder);
    ~SceneManager() override;

    // Outside a frame the load happens now; inside one, at the end of the frame.
    // Throws SceneError (file, object, field, what was expected) for a bad file when it
    // loads now; a deferred load that fails keeps the open scenes and logs the error.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    bool SceneExists(const std::string& name) const;
    // On the virtual clock a background load must finish at a known frame (the end of the
    // frame it was asked in) so that replays stay frame-exact; this makes frame ends wait.
    void SetWaitForBackgroundLoads(bool wait) { _waitForBackground = wait; }
    const std::string& LastError() const { return _lastError; }
    // Called with the message when a deferred or background load fails, so that whoever
    // started the program can end it instead of leaving it on a loading screen.
    void SetLoadFailureHandler(std::function<void(const std::string&)> handler) { _onLoadFailed = std::move(handler); }

    // Frees cached assets no object uses any more, in every service that caches some
    // (the asset cache, the renderer's meshes and textures).
    std::size_t ReleaseUnusedAssets();
    void CollectGarbage();

    // Makes a copy of a template file's object under `parent` (a root object of the current
    // scene when null) and runs its created and enabled steps. Throws SceneError like a load.
    Object& Instantiate(const std::string& templateName, Object* parent = nullptr);

    // Loads a scene given as the contents of its file, now, outside a frame (scenes that
    // tests and tools make in code); a bad one throws SceneError like LoadScene.
    void LoadSceneData(const std::string& name, const nlohmann::json& file);

    // Reads and checks a file; used by loads and by tests.
    nlohmann::json ReadSceneFile(const std::string& name) const;
    nlohmann::json ReadTemplateFile(const std::string& name) const;

    void OnFrameEnd(World& world) override;

private:
    static void CheckSceneFile(const std::string& path, const nlohmann::json& file);
    void LoadParsed(const std::string& name, const nlohmann::json& file);
    void Failed(const std::string& message);

    World& _world;
    std::string _sceneFolder;
    std::string _templateFolder;
    std::vector<std::string> _deferred;
    std::vector<std::shared_ptr<SceneLoadOperation>> _async;
    std::string _lastError;
    bool _waitForBackground = false;
    std::function<void(const std::string&)> _onLoadFailed;
};

}  // namespace engine
