#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the save file lives: the --save-dir override, else the XDG data directory.
class SaveDirectory {
public:
    // Reads one environment variable; std::nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr const char* ApplicationFolder = "mint-condition";

    // 1. the override, as given;
    // 2. $XDG_DATA_HOME/mint-condition (only if set to an absolute path, as XDG asks);
    // 3. $HOME/.local/share/mint-condition (only if HOME is an absolute path).
    // Throws std::runtime_error naming what was missing when none applies.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& saveDirOverride);
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& saveDirOverride,
                                         const Environment& environment);

    // The process environment, through std::getenv.
    static std::optional<std::string> SystemEnvironment(const std::string& name);
};

}  // namespace engine
