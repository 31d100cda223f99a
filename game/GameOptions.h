#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game {

// How the app starts the game.
struct GameOptions {
    // Where progress.db lives (the --save-dir or the platform's data folder), when the world
    // has no ProgressStoreService yet: the game opens and owns the file. None: a store in
    // memory that keeps nothing.
    std::optional<std::filesystem::path> SaveDirectory;
    // Plain-language notices about the save file (a damaged file moved aside...).
    std::function<void(const std::string&)> OnSaveNotice;
    // Folder with scenes/ and templates/.
    std::filesystem::path AssetDirectory;
};

}  // namespace game
