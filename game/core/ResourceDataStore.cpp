/*
 * Stores and reads whole texts on disk below one fixed folder. Reads and writes both pass the path
 * check before touching the disk, and both build their path through FullPath, so they agree on
 * where a name lives. The base directory is shared by the whole process; changing it redirects
 * later calls and moves no files.
 */
#include "game/core/ResourceDataStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// A static inside the function is built on first use, so other static initialisers may call this
// at any time.
fs::path& Base() {
    static fs::path base;
    return base;
}
}  // namespace

void ResourceDataStore::SetBaseDirectory(fs::path base) { Base() = std::move(base); }
const fs::path& ResourceDataStore::BaseDirectory() { return Base(); }

std::string ResourceDataStore::GetFilePath(const std::string& filePath) {
    return (fs::path(DataDirectory) / filePath).generic_string();
}

std::string ResourceDataStore::GetDataDirectory(const std::string& filePath) {
    return fs::path(GetFilePath(filePath)).parent_path().generic_string();
}

// Judges the spelling alone, without asking the disk: "a/../b.txt" is refused although it would
// resolve inside the folder.
bool ResourceDataStore::StaysInside(const std::string& filePath) {
    const fs::path p(filePath);
    if (filePath.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

fs::path ResourceDataStore::FullPath(const std::string& filePath) { return Base() / GetFilePath(filePath); }

bool ResourceDataStore::Exists(const std::string& file) {
    std::error_code ec;
    return StaysInside(file) && fs::is_regular_file(FullPath(file), ec);
}

bool ResourceDataStore::StoreData(const std::string& filePath, const std::string& data) {
    if (!StaysInside(filePath)) {
        engine::Log::Error("ResourceDataStore: \"" + filePath + "\" leaves the data folder; not written");
        return false;
    }
    const fs::path full = FullPath(filePath);
    // Errors from creating folders are not checked here; a missing folder shows up below, when the
    // side file fails to open.
    std::error_code ec;
    fs::create_directories(Base() / DataDirectory, ec);
    fs::create_directories(full.parent_path(), ec);
    const fs::path side = full.string() + ".writing";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out << data;
        out.flush();
        if (!out) {
            engine::Log::Error("ResourceDataStore: cannot write \"" + side.string() + "\"");
            fs::remove(side, ec);
            return false;
        }
    }
    // The block above has closed the stream by now; Windows may refuse to rename a file that is
    // still open.
    fs::rename(side, full, ec);
    if (ec) {
        engine::Log::Error("ResourceDataStore: cannot replace \"" + full.string() + "\": " + ec.message());
        // This overwrites ec, so the rename error has to be logged first.
        fs::remove(side, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ResourceDataStore::GetData(const std::string& filePath) {
    if (!Exists(filePath)) return std::nullopt;
    std::ifstream in(FullPath(filePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    // Storing an empty text succeeds and Exists then reports the file, yet reading it back gives
    // none.
    if (data.empty()) return std::nullopt;
    return data;
}

}  // namespace game
