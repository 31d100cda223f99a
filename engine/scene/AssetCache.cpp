/*
 * Sweeps the asset map once, erasing each entry whose shared_ptr has no owner but the map itself.
 */
#include "engine/scene/AssetCache.h"

namespace engine {

std::size_t AssetCache::ReleaseUnused() {
    std::size_t freed = 0;
    for (auto it = _assets.begin(); it != _assets.end();) {
        if (it->second.use_count() == 1) {
            it = _assets.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

}  // namespace engine
