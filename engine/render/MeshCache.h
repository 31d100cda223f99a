#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/GlMesh.h"
#include "engine/render/MeshKey.h"

namespace engine {

// GPU meshes of the primitive shapes, made on first use.
class MeshCache {
public:
    const GlMesh& Get(const MeshKey& key);
    bool Contains(const MeshKey& key) const { return _meshes.count(key) > 0; }
    std::size_t Count() const { return _meshes.size(); }
    // Frees every mesh not in `keep`; returns how many went.
    std::size_t ReleaseExcept(const std::unordered_set<MeshKey, MeshKeyHash>& keep);
    void Clear() { _meshes.clear(); }
    void Forget() {
        for (auto& [key, mesh] : _meshes) mesh->Forget();
        _meshes.clear();
    }

private:
    std::unordered_map<MeshKey, std::unique_ptr<GlMesh>, MeshKeyHash> _meshes;
};

}  // namespace engine
