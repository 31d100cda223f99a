#pragma once
#include <optional>
#include <string>
#include <utility>

#include "game/core/EditorConfigData.h"

namespace game {

// Reads and writes the editor configuration file through the JSON data store.
class EditorConfigManager {
public:
    static std::optional<EditorConfigData> GetConfig();
    static bool SetConfig(const EditorConfigData& data);
    static void SetTestScene(const std::string& sceneName, const std::string& scenePath);
    // (name, path), or two empty strings when there is no configuration.
    static std::pair<std::string, std::string> GetTestScene();
    static void ClearTestScene();
};

}  // namespace game
