/*
 * Keeps the editor's test scene in one JSON record. No copy is held in memory: each call goes back
 * to the file. The setters read the whole record, change the scene fields and write everything
 * back.
 */
#include "game/core/EditorConfigManager.h"

#include "engine/base/Log.h"
#include "game/core/GlobalConsts.h"
#include "game/core/JsonDataStore.h"

namespace game {

namespace {
const char* File() { return GlobalConsts::TemplateCustomData::EditorConfigFilePath; }
}  // namespace

std::optional<EditorConfigData> EditorConfigManager::GetConfig() {
    return JsonDataStore::GetData<EditorConfigData>(File());
}

bool EditorConfigManager::SetConfig(const EditorConfigData& data) { return JsonDataStore::StoreData(File(), data); }

void EditorConfigManager::SetTestScene(const std::string& sceneName, const std::string& scenePath) {
    engine::Log::Info("Setting test scene to " + sceneName);
    // A missing or unreadable record counts as an empty one, so there is always a value to fill in
    // and store.
    EditorConfigData data = GetConfig().value_or(EditorConfigData{});
    data.testSceneName = sceneName;
    data.testScenePath = scenePath;
    SetConfig(data);
}

std::pair<std::string, std::string> EditorConfigManager::GetTestScene() {
    auto config = GetConfig();
    if (!config) return {};
    return {config->testSceneName, config->testScenePath};
}

void EditorConfigManager::ClearTestScene() {
    EditorConfigData data = GetConfig().value_or(EditorConfigData{});
    data.testSceneName.clear();
    data.testScenePath.clear();
    SetConfig(data);
}

}  // namespace game
