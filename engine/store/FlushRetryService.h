#pragma once
#include "engine/scene/Service.h"

namespace engine {

class KeyValueStore;

// Retries a failed flush of the saved progress once a second of game time: writes that a
// busy save file (another program holding its write lock) held back become durable soon
// after it lets go, without waiting for the game's next change and without ever making the
// frame wait for the lock.
class FlushRetryService : public Service {
public:
    explicit FlushRetryService(KeyValueStore& store, double interval = 1.0) : _store(store), _interval(interval) {}

    void OnFrameEnd(World& world) override;

private:
    KeyValueStore& _store;
    double _interval;
    double _last = 0.0;
};

}  // namespace engine
