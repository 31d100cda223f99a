#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The save file of a scenario's game, read and written straight with SQLite as any tool would.

// One saved integer; nothing when the file or the key is not there (yet).
std::optional<long long> SavedInt(const std::string& saveDir, const std::string& key);
// Writes integers into the save file the game made, as progress of an earlier run.
void Seed(const std::string& saveDir, const std::vector<std::pair<std::string, long long>>& values);
// Calls fn on every object of a dump's object list and on all their children.
void EachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& fn);
