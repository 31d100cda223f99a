#include "game/GameInstall.h"

#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/SceneLookup.h"
#include "game/economy/ProgressStoreService.h"
#include "game/economy/UserData.h"

namespace game {

void ResetGameStatics() {
    UserData::ResetCache();
    UserData::OnCurrencyChanged.Clear();
    SceneLoader::ResetRun();
    SoundManager::ResetRun();
}

void InstallGame(engine::World& world, const GameOptions& options) {
    ResetGameStatics();
    RegisterGameComponents();
    SceneLookup::Attach(world);
    // The saved progress has one owner per world: the one already there (the app opens it
    // first, to flush it last), or one opened here, on the folder or in memory.
    if (!world.FindService<ProgressStoreService>()) {
        engine::KeyValueStore::Options storeOptions;
        storeOptions.OnNotice = options.OnSaveNotice;
        world.AddService<ProgressStoreService>(options.SaveDirectory, storeOptions);
    }
    if (!world.FindService<engine::AssetCache>()) world.AddService<engine::AssetCache>();
    if (!world.FindService<engine::SceneManager>()) {
        const std::filesystem::path assets =
            options.AssetDirectory.empty() ? std::filesystem::path(MC_ASSET_DIR) : options.AssetDirectory;
        world.AddService<engine::SceneManager>(world, (assets / "scenes").string(), (assets / "templates").string());
    }
}

}  // namespace game
