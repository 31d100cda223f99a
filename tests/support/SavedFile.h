#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Reads one entry straight from a save file with SQLite, the way a later run or a person
// with the sqlite3 tool would see it.
class SavedFile {
public:
    static std::optional<long long> Int(const std::filesystem::path& file, const std::string& key);
    static std::optional<double> Float(const std::filesystem::path& file, const std::string& key);
};
