#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// Reading, writing and finding save files by hand, to damage them and to check what was kept.
class SaveFiles {
public:
    static std::string Read(const std::filesystem::path& file);
    static void Write(const std::filesystem::path& file, const std::string& bytes);

    // The files in the directory named <file>.damaged-..., without their -wal/-shm companions.
    static std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& directory);

    // Runs SQL on the file through a separate SQLite connection; throws on error. With keepLog
    // the connection closes without a checkpoint, leaving the changes in the -wal file.
    static void Execute(const std::filesystem::path& file, const std::string& sql, bool keepLog = false);
};

}  // namespace engine::test
