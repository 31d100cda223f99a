/*
 * Ties the lifetime of a store to its registration with Prefs, so the two begin and end together.
 */
#include "game/economy/ProgressStoreService.h"

#include "game/economy/Prefs.h"

namespace game {

namespace {
engine::KeyValueStore OpenStore(const std::optional<std::filesystem::path>& dir,
                                engine::KeyValueStore::Options options) {
    return dir ? engine::KeyValueStore::Open(*dir, std::move(options))
               : engine::KeyValueStore::InMemory(std::move(options));
}
}  // namespace

ProgressStoreService::ProgressStoreService(const std::optional<std::filesystem::path>& saveDirectory,
                                           engine::KeyValueStore::Options options)
    : _store(OpenStore(saveDirectory, std::move(options))) {
    // Members are built before this body runs, so Prefs receives a finished store.
    Prefs::Open(_store);
}

ProgressStoreService::~ProgressStoreService() {
    // Must come before the member is destroyed, since Prefs holds only its address.
    Prefs::Close(_store);
    _store.Flush();
}

void ProgressStoreService::OnApplicationQuit(engine::World&) { _store.Flush(); }

}  // namespace game
