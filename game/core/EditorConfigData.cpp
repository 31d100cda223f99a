/*
 * Converts the test scene settings to and from JSON, through functions nlohmann::json finds by
 * argument-dependent lookup.
 */
#include "game/core/EditorConfigData.h"

namespace game {

void to_json(nlohmann::json& j, const EditorConfigData& data) {
    j = nlohmann::json{{"testSceneName", data.testSceneName}, {"testScenePath", data.testScenePath}};
}

void from_json(const nlohmann::json& j, EditorConfigData& data) {
    // A missing key gives an empty string, but a value that is not a string throws.
    data.testSceneName = j.value("testSceneName", std::string());
    data.testScenePath = j.value("testScenePath", std::string());
}

}  // namespace game
