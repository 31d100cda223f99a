#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// Moves a damaged save out of the way so a fresh one can start; the player's file is kept.
class DamagedSaveMover {
public:
    struct Result {
        bool Moved = false;
        std::filesystem::path Destination;  // where the save file went
        std::string Reason;                 // why it could not be moved
    };

    // <file>.damaged-YYYYMMDD-HHMMSS in local time, with -2, -3, ... appended if taken.
    static std::filesystem::path AsideName(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point when);

    // Renames the file and its -wal, -shm and -journal companions (the log may hold the newest data,
    // and a stale log must never be replayed into the fresh save).
    static Result MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when);
};

}  // namespace engine
