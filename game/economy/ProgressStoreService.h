#pragma once
#include <filesystem>
#include <optional>

#include "engine/scene/Service.h"
#include "engine/store/KeyValueStore.h"

namespace game {

// The one owner of the saved progress for a run: opens the save file (or a store in
// memory), is what Prefs reads and writes while it lives, and flushes when the application
// quits (after every component's quit step has written its keys) and when it goes.
// Another one opened while it lives is used instead until that one goes.
class ProgressStoreService : public engine::Service {
public:
    // saveDirectory empty: a store in memory that keeps nothing (tools, tests).
    explicit ProgressStoreService(const std::optional<std::filesystem::path>& saveDirectory,
                                  engine::KeyValueStore::Options options = {});
    ~ProgressStoreService() override;
    ProgressStoreService(const ProgressStoreService&) = delete;
    ProgressStoreService& operator=(const ProgressStoreService&) = delete;

    engine::KeyValueStore& Store() { return _store; }
    void OnApplicationQuit(engine::World&) override;

private:
    engine::KeyValueStore _store;
};

}  // namespace game
