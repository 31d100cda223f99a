#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The development-time editor configuration: a test scene to start with.
struct EditorConfigData {
    std::string testSceneName;
    std::string testScenePath;
};

// Exactly the two members; a member missing from a file reads as empty.
void to_json(nlohmann::json& j, const EditorConfigData& data);
void from_json(const nlohmann::json& j, EditorConfigData& data);

}  // namespace game
