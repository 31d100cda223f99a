/*
 * Puts a JSON layer over ResourceDataStore: names become paths in one folder, and values are
 * dumped to text when stored and parsed when read. Each call sends its name through GetFilePath,
 * so callers may leave the ending off.
 */
#include "game/core/JsonDataStore.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace game {

std::string JsonDataStore::GetFilePath(const std::string& fileName) {
    std::string path = (std::filesystem::path(DataDirectory) / fileName).generic_string();
    static const std::string ending = ".json";
    // The size test comes first because the subtraction would wrap around for a shorter path.
    // "Save" becomes "JsonData/Save.json", and "Save.json" gives the same path.
    if (path.size() < ending.size() || path.compare(path.size() - ending.size(), ending.size(), ending) != 0)
        path += ending;
    return path;
}

bool JsonDataStore::StoreData(const std::string& fileName, const nlohmann::json& data) {
    return ResourceDataStore::StoreData(GetFilePath(fileName), data.dump());
}

std::optional<nlohmann::json> JsonDataStore::GetJson(const std::string& fileName) {
    auto text = ResourceDataStore::GetData(GetFilePath(fileName));
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("JsonDataStore: \"" + GetFilePath(fileName) + "\" is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::string JsonDataStore::GetDataDirectory(const std::string& fileName) {
    return ResourceDataStore::GetDataDirectory(GetFilePath(fileName));
}

bool JsonDataStore::Exists(const std::string& file) { return ResourceDataStore::Exists(GetFilePath(file)); }

}  // namespace game
