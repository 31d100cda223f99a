/*
 * Loads scenes from JSON files at once, at the end of a frame, or with the reading done on a
 * worker thread. Each of these routes ends in LoadParsed on the calling thread, which builds the
 * new objects before it destroys the old ones, so a bad file leaves the open scenes in place.
 * Requests wait in _deferred and _async until OnFrameEnd takes them up; errors met there go to
 * Failed, while direct calls throw. SceneBuilder reads templates back through ReadTemplateFile.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/JsonShape.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {

json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneError(path + ": cannot be opened (" +
                         (std::filesystem::exists(path) ? "unreadable" : "no such file") + ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        // Parse errors do not name the file, so the catch puts the path in front and turns them
        // into SceneError.
        return JsonShape::Parse(buffer.str());
    } catch (const std::runtime_error& e) {
        throw SceneError(path + ": " + e.what());
    }
}

bool ValidName(const std::string& name) {
    // Names are looked up inside the folder; no path may lead out of it.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

SceneManager::SceneManager(World& world, std::string sceneFolder, std::string templateFolder)
    : _world(world), _sceneFolder(std::move(sceneFolder)), _templateFolder(std::move(templateFolder)) {}

SceneManager::~SceneManager() {
    // Worker threads read files through this object; let them finish first.
    for (auto& op : _async)
        if (op->_file.valid()) op->_file.wait();
}

// Also runs on the worker thread of LoadSceneAsync, so it must not touch state that changes during
// play. It reads just _sceneFolder, which is set in the constructor.
json SceneManager::ReadSceneFile(const std::string& name) const {
    if (!ValidName(name)) throw SceneError("scene \"" + name + "\": not a valid scene name");
    const std::string path = _sceneFolder + "/" + name + ".json";
    json file = ReadJsonFile(path);
    CheckSceneFile(path, file);
    return file;
}

// `path` serves only for messages; LoadSceneData passes the scene's name instead. Unknown keys are
// refused so that a misspelt "settings" is reported and not silently ignored.
void SceneManager::CheckSceneFile(const std::string& path, const json& file) {
    if (!file.is_object()) throw SceneError(path + ": expected an object {\"objects\": [...]}");
    static const std::set<std::string> keys = {"settings", "objects"};
    for (auto it = file.begin(); it != file.end(); ++it)
        if (!keys.count(it.key())) throw SceneError(path + ": unknown key \"" + it.key() + "\"");
    if (!file.contains("objects")) throw SceneError(path + ": objects: expected an array, got nothing");
    if (file.contains("settings") && !file["settings"].is_object())
        throw SceneError(path + ": settings: expected an object");
}

void SceneManager::LoadSceneData(const std::string& name, const json& file) {
    CheckSceneFile(name, file);
    LoadParsed(name, file);
}

json SceneManager::ReadTemplateFile(const std::string& name) const {
    // Leaves out the name because SceneBuilder adds it, with the place of use, when it catches
    // this.
    if (!ValidName(name)) throw SceneError("not a valid template name");
    return ReadJsonFile(_templateFolder + "/" + name + ".json");
}

bool SceneManager::SceneExists(const std::string& name) const {
    return ValidName(name) && std::filesystem::exists(_sceneFolder + "/" + name + ".json");
}

Object& SceneManager::Instantiate(const std::string& templateName, Object* parent) {
    SceneBuilder builder(_world, _templateFolder + "/" + templateName + ".json",
                         [this](const std::string& t) { return ReadTemplateFile(t); });
    builder.SetTemplateFolder(_templateFolder);
    std::vector<Object*> objects = builder.BuildTemplate(templateName, parent);
    _world.ActivateBuilt(objects);
    return *objects.front();
}

void SceneManager::LoadParsed(const std::string& name, const json& file) {
    const std::string label = _sceneFolder + "/" + name + ".json";
    SceneBuilder builder(_world, label, [this](const std::string& t) { return ReadTemplateFile(t); });
    builder.SetTemplateFolder(_templateFolder);
    // Build first: a bad file is refused whole while the open scenes stay untouched.
    const int previousScene = _world.CurrentScene();
    const std::string previousName = _world.CurrentSceneName();
    _world.BeginScene(name);
    std::vector<Object*> objects;
    try {
        objects = builder.Build(file["objects"], nullptr);
    } catch (...) {
        _world.RestoreScene(previousScene, previousName);
        throw;
    }
    // The old scenes go (disabled, destroyed steps), then the new one comes to life.
    std::vector<Ref<Object>> fresh(objects.begin(), objects.end());
    // The new roots are already in the world beside the old ones, so they have to be told apart
    // here; without the check the load would destroy what it just built.
    for (Object* root : _world.RootObjects()) {
        bool isNew = false;
        for (auto& f : fresh)
            if (f.Get() == root) isNew = true;
        if (!isNew && !root->KeptAcrossLoads()) _world.Destroy(*root);
    }
    _world.FlushDestroyed();
    _world.SetSceneSettings(file.value("settings", json::object()));
    _world.ActivateBuilt(objects);
    // Clears what the new scene's own starting steps destroyed, before NotifySceneLoaded runs.
    _world.FlushDestroyed();
    _world.NotifySceneLoaded();
    Log::Info("loaded scene " + name);
}

void SceneManager::LoadScene(const std::string& name) {
    // Inside a frame just the name is kept. The file is not opened yet, so a missing or bad one
    // shows up at the frame's end through Failed and not as an exception here.
    if (_world.InFrame()) {
        _deferred.push_back(name);
        return;
    }
    LoadParsed(name, ReadSceneFile(name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_name = name;
    // A raw pointer is enough: _async holds the operation until its future is ready, and the
    // destructor waits for the rest. Capturing the shared pointer would put a reference to the
    // operation inside its own future.
    op->_file = std::async(std::launch::async, [this, name, raw = op.get()] {
        json file = ReadSceneFile(name);
        raw->_progress = 0.9f;
        return file;
    });
    _async.push_back(op);
    return op;
}

void SceneManager::OnFrameEnd(World&) {
    std::vector<std::string> deferred;
    // Empties the member first, so a request queued while this load runs is kept for a later frame
    // end.
    deferred.swap(_deferred);
    // Two requests in one frame load the last scene once.
    if (!deferred.empty()) {
        try {
            LoadParsed(deferred.back(), ReadSceneFile(deferred.back()));
            _lastError.clear();
        } catch (const std::exception& e) {
            Failed(e.what());
        }
    }
    for (auto it = _async.begin(); it != _async.end();) {
        auto& op = **it;
        // Blocks until the read ends, which makes the check below succeed at this same frame end.
        if (_waitForBackground) op._file.wait();
        if (op._file.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        try {
            // get() rethrows what the worker threw, so read errors and build errors are handled by
            // the same catch.
            LoadParsed(op._name, op._file.get());
        } catch (const std::exception& e) {
            op._error = e.what();
            Failed(op._error);
        }
        // Set after a failure as well: done means finished, and Error() tells whether the scene is
        // in place.
        op._progress = 1.0f;
        op._done = true;
        it = _async.erase(it);
    }
}

void SceneManager::Failed(const std::string& message) {
    // Stored before the handler is called, so the handler can already see it through LastError.
    _lastError = message;
    Log::Error(message);
    if (_onLoadFailed) _onLoadFailed(message);
}

std::size_t SceneManager::ReleaseUnusedAssets() { return _world.ReleaseUnusedAssets(); }

void SceneManager::CollectGarbage() {
    _world.CollectGarbage();
    ReleaseUnusedAssets();
}

}  // namespace engine
