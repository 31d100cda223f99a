/*
 * Limits end-of-frame flush retries to one per interval, counted from the last attempt, not from
 * success.
 */
#include "engine/store/FlushRetryService.h"

#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

void FlushRetryService::OnFrameEnd(World& world) {
    if (world.Now() - _last < _interval) return;
    _last = world.Now();
    _store.RetryFailedFlush();
}

}  // namespace engine
