// Feeds arbitrary bytes to the scene and template loader as a scene file that is also a
// template of the same name, so templates that place themselves are reached too. A file the
// loader refuses must be refused with a SceneError; anything else escaping is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/EngineSetup.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameInstall.h"
#include "game/economy/ProgressStoreService.h"

namespace fs = std::filesystem;

namespace {

struct Folders {
    fs::path Root;
    fs::path Scenes;
    fs::path Templates;
};

// One scratch folder per process: the real templates, plus the input as "Fuzz".
const Folders& Scratch() {
    static const Folders folders = [] {
        Folders f;
        f.Root = fs::temp_directory_path() / ("mc-scene-fuzz-" + std::to_string(::getpid()));
        f.Scenes = f.Root / "scenes";
        f.Templates = f.Root / "templates";
        fs::create_directories(f.Scenes);
        fs::create_directories(f.Templates);
        for (const auto& entry : fs::directory_iterator(fs::path(MC_ASSET_DIR) / "templates"))
            fs::copy_file(entry.path(), f.Templates / entry.path().filename(), fs::copy_options::overwrite_existing);
        app::RegisterAllComponents();
        return f;
    }();
    return folders;
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& folders = Scratch();
    Write(folders.Scenes / "Fuzz.json", data, size);
    Write(folders.Templates / "Fuzz.json", data, size);
    game::ResetGameStatics();
    engine::World world;
    world.AddService<game::ProgressStoreService>(std::nullopt);
    auto& scenes = world.AddService<engine::SceneManager>(world, folders.Scenes.string(), folders.Templates.string());
    try {
        scenes.LoadScene("Fuzz");
    } catch (const engine::SceneError&) {
        // Refused with a message: what a bad file must get.
    }
    return 0;
}
