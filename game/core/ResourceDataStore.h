#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Plain text files under the development data folder "Assets/Resources/Data/", relative to
// the base directory (the working directory unless set). Development tools only.
class ResourceDataStore {
public:
    static constexpr const char* DataDirectory = "Assets/Resources/Data/";

    // DataDirectory joined with filePath.
    static std::string GetFilePath(const std::string& filePath);
    // Replaces the whole file, creating its folders. The text is written to a side file and
    // renamed over the old one, so a crash leaves either the old or the new text. False
    // when filePath would leave the data folder or the file cannot be written.
    static bool StoreData(const std::string& filePath, const std::string& data);
    // None when the file is missing, empty, unreadable or outside the data folder.
    static std::optional<std::string> GetData(const std::string& filePath);
    static bool Exists(const std::string& file);
    // The folder part of GetFilePath(filePath).
    static std::string GetDataDirectory(const std::string& filePath);

    // Where relative paths start; empty means the working directory.
    static void SetBaseDirectory(std::filesystem::path base);
    static const std::filesystem::path& BaseDirectory();

private:
    // Absolute-free, ".."-free relative paths only.
    static bool StaysInside(const std::string& filePath);
    static std::filesystem::path FullPath(const std::string& filePath);
};

}  // namespace game
