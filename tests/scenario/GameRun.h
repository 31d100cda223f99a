#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the real game program headless in a fresh save folder and reads what it left.
class GameRun {
public:
    GameRun();
    ~GameRun();

    // Writes an input script and returns its path.
    std::string Script(const std::string& name, const std::string& text) const;
    // Runs the game with these extra arguments; returns its exit code.
    int Run(const std::vector<std::string>& args, std::string* output = nullptr) const;
    nlohmann::json ReadJson(const std::string& name) const;
    std::string Path(const std::string& name) const { return (_dir / name).string(); }
    std::string SaveDir() const { return (_dir / "save").string(); }

    // One saved value, read straight from the save file as any SQLite tool would; nothing
    // when the file or the key is not there (yet). SavedInt reads integer entries only.
    std::optional<long long> SavedInt(const std::string& key) const;
    std::optional<double> SavedNumber(const std::string& key) const;
    // Writes integers into the save file an earlier run made, as that run's progress.
    void Seed(const std::vector<std::pair<std::string, long long>>& values) const;

private:
    std::filesystem::path _dir;
};

// Depth-first search of a state dump.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path);
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type);
// Calls fn on every object of a dump's object list and their children, depth first.
void EachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& fn);
// The first object carrying a component of this type.
const nlohmann::json* FindObjectWith(const nlohmann::json& dump, const std::string& type);
