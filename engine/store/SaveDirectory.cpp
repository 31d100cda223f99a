/*
 * Tries candidate folders from the most explicit to the most general and returns the first usable
 * one, without touching the disk. The environment comes in as a function, so the choice can be run
 * with made-up variables.
 */
#include "engine/store/SaveDirectory.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

// Describes why a variable was not used, for the error message.
std::string Unusable(const std::string& name, const std::optional<std::string>& value) {
    // Mirrors IsUsable: with unset and empty ruled out, a relative path is the only reason left. A
    // new rule there needs a case here.
    if (!value) {
        return name + " is not set";
    }
    if (value->empty()) {
        return name + " is empty";
    }
    return name + " ('" + *value + "') is not an absolute path";
}

bool IsUsable(const std::optional<std::string>& value) {
    return value && !value->empty() && std::filesystem::path(*value).is_absolute();
}

}  // namespace

std::filesystem::path SaveDirectory::Resolve(const std::optional<std::filesystem::path>& saveDirOverride) {
    return Resolve(saveDirOverride, &SystemEnvironment);
}

std::filesystem::path SaveDirectory::Resolve(const std::optional<std::filesystem::path>& saveDirOverride,
                                             const Environment& environment) {
    if (saveDirOverride) {
        // An empty override throws instead of falling through, so progress does not silently land
        // in another folder.
        if (saveDirOverride->empty()) {
            throw std::runtime_error("--save-dir was given an empty path");
        }
        return *saveDirOverride;
    }
    const std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    if (IsUsable(dataHome)) {
        return std::filesystem::path(*dataHome) / ApplicationFolder;
    }
    const std::optional<std::string> home = environment("HOME");
    if (IsUsable(home)) {
        return std::filesystem::path(*home) / ".local" / "share" / ApplicationFolder;
    }
    throw std::runtime_error("cannot find where to save progress: " + Unusable("XDG_DATA_HOME", dataHome) + " and " +
                             Unusable("HOME", home) + "; pass --save-dir DIR");
}

std::optional<std::string> SaveDirectory::SystemEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Building a string from a null pointer is undefined, so unset becomes nullopt; a variable set
    // to nothing stays an empty string.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace engine
