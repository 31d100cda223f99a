/*
 * Picks an unused, time-stamped name beside a save file and renames the file and its companion
 * logs to it. MoveAside asks AsideName for the name, moves the main file first, then each
 * companion that exists, and stops at the first failure. A failed rename comes back in the Result
 * rather than as an exception.
 */
#include "engine/store/DamagedSaveMover.h"

#include <array>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<const char*, 3> Companions{"-wal", "-shm", "-journal"};
constexpr int MaxCounter = 1000;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    // Appends to the name itself; operator/ would put the suffix in as a new path component below
    // the file.
    return std::filesystem::path(file.string() + suffix);
}

bool IsTaken(const std::filesystem::path& candidate) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as taken; a rename
    // would replace it without asking.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
        return true;
    }
    // A leftover companion of the candidate could be overwritten by the move, so it rules the name
    // out as well.
    for (const char* companion : Companions) {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, companion), error))) {
            return true;
        }
    }
    return false;
}

std::string Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path DamagedSaveMover::AsideName(const std::filesystem::path& file,
                                                  std::chrono::system_clock::time_point when) {
    const std::filesystem::path base = WithSuffix(file, std::string(".damaged-").append(Stamp(when)));
    if (!IsTaken(base)) {
        return base;
    }
    // The stamp counts whole seconds, so a second move within one gets -2; once -1000 is taken
    // too, the empty path reports failure.
    for (int counter = 2; counter <= MaxCounter; ++counter) {
        const std::filesystem::path candidate = WithSuffix(base, std::string("-").append(std::to_string(counter)));
        if (!IsTaken(candidate)) {
            return candidate;
        }
    }
    return {};
}

DamagedSaveMover::Result DamagedSaveMover::MoveAside(const std::filesystem::path& file,
                                                     std::chrono::system_clock::time_point when) {
    Result result;
    result.Destination = AsideName(file, when);
    if (result.Destination.empty()) {
        result.Reason = "every name for the damaged file beside " + file.string() + " is taken";
        return result;
    }
    std::error_code error;
    std::filesystem::rename(file, result.Destination, error);
    if (error) {
        result.Reason = "could not rename " + file.string() + ": " + error.message();
        return result;
    }
    result.Moved = true;
    // Companions keep the same suffix after the new name, so a moved log still pairs with its
    // save.
    for (const char* companion : Companions) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
            std::filesystem::rename(from, WithSuffix(result.Destination, companion), error);
            if (error) {
                // The main file is already aside; a log left behind would be replayed into
                // the fresh save, so report it and let the caller stop saving.
                result.Moved = false;
                result.Reason = "could not rename " + from.string() + ": " + error.message();
                return result;
            }
        }
    }
    return result;
}

}  // namespace engine
