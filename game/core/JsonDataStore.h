#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/ResourceDataStore.h"

namespace game {

// Records as JSON text files under "JsonData/" of the development data folder.
class JsonDataStore {
public:
    static constexpr const char* DataDirectory = "JsonData/";

    // "JsonData/" joined with fileName, with ".json" appended unless already there.
    static std::string GetFilePath(const std::string& fileName);
    static bool StoreData(const std::string& fileName, const nlohmann::json& data);
    // None for a missing or empty file, and for text that is not JSON of the record.
    template <class T>
    static std::optional<T> GetData(const std::string& fileName) {
        auto json = GetJson(fileName);
        if (!json) return std::nullopt;
        try {
            return json->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    static std::optional<nlohmann::json> GetJson(const std::string& fileName);
    static std::string GetDataDirectory(const std::string& fileName);
    static bool Exists(const std::string& file);
};

}  // namespace game
