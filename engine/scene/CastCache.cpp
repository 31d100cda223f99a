/*
 * Numbers types 0, 1, 2 and so on; try_emplace leaves the number of a known type unchanged.
 */
#include "engine/scene/CastCache.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

int CastCache::TypeSlot(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> slots;
    const auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<int>(slots.size()));
    return it->second;
}

}  // namespace engine
