#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

// Every string the game's scene and template files give under a member whose name passes
// `wanted` (strings in arrays under such a member count too).
inline std::set<std::string> SceneAssetNames(const std::function<bool(const std::string&)>& wanted) {
    std::set<std::string> names;
    std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& j, bool under) {
        if (j.is_string() && under) names.insert(j.get<std::string>());
        if (j.is_array())
            for (const auto& item : j) walk(item, under);
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), wanted(it.key()));
    };
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MC_ASSET_DIR) / folder))
            if (entry.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(entry.path())), false);
    return names;
}
