#pragma once
#include <filesystem>
#include <optional>

#include "engine/scene/Service.h"
#include "engine/store/KeyValueStore.h"

namespace game {

// Owns the save file for a run: opens it, hands it to the game's Prefs, and flushes it
// when the application quits (after every component's quit step has written its keys).
class ProgressStoreService : public engine::Service {
public:
    // saveDirectory empty: a store in memory that keeps nothing (tools, tests).
    ProgressStoreService(const std::optional<std::filesystem::path>& saveDirectory,
                         engine::KeyValueStore::Options options = {});
    ~ProgressStoreService() override;

    engine::KeyValueStore& Store() { return _store; }
    void OnApplicationQuit(engine::World&) override;

private:
    engine::KeyValueStore _store;
};

}  // namespace game
