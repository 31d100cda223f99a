/*
 * Builds a shape's GPU mesh the first time its key is asked for and returns the same one until it
 * is released.
 */
#include "engine/render/MeshCache.h"

#include "engine/render/PrimitiveMeshBuilder.h"

namespace engine {

const GlMesh& MeshCache::Get(const MeshKey& key) {
    auto it = _meshes.find(key);
    if (it == _meshes.end())
        it = _meshes.emplace(key, std::make_unique<GlMesh>(PrimitiveMeshBuilder::Build(key))).first;
    // The map holds pointers, so this reference survives later insertions; it ends when its entry
    // is erased or cleared.
    return *it->second;
}

std::size_t MeshCache::ReleaseExcept(const std::unordered_set<MeshKey, MeshKeyHash>& keep) {
    std::size_t released = 0;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (keep.count(it->first)) {
            ++it;
        } else {
            // Erasing invalidates this iterator, so the loop continues from the one returned.
            it = _meshes.erase(it);
            ++released;
        }
    }
    return released;
}

}  // namespace engine
