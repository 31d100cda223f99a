#pragma once
#include <memory>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"

namespace engine {

// A run of instances that share a mesh and a texture: one instanced draw call.
struct MeshBatch {
    MeshKey Mesh;
    std::shared_ptr<const Picture> Texture;
    int First = 0;
    int Count = 0;
    bool Transparent = false;
    ShadowReceive Receive = ShadowReceive::Map;
};

// Orders draw items into batches. GPU-free.
class MeshBatcher {
public:
    // Opaque batches first, then transparent ones; instances laid out batch by batch.
    // With `view`, items wholly outside it are left out. With `eye`, opaque batches go
    // nearest first and their instances near to far (the depth test then spares the
    // shading of what is hidden), and transparent items far to near, merged into one
    // batch only where neighbours share mesh and texture (so they blend in order).
    // With `detail`, round shapes take the level of detail it picks for them. Items left
    // out of the colour pass are skipped; batches keep items of one Receive apart.
    static void ForColour(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                          std::vector<MeshBatch>& batches, const Frustum* view = nullptr,
                          const glm::vec3* eye = nullptr, const LevelOfDetail* detail = nullptr);
    // Only shadow casters, grouped by mesh (textures do not matter for depth); the
    // batches name coarse meshes, coarser still where `detail` picks so. With `subset`,
    // only the items at those indices.
    static void ForShadow(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                          std::vector<MeshBatch>& batches, const Frustum* view = nullptr,
                          const std::vector<int>* subset = nullptr, const LevelOfDetail* detail = nullptr);
};

}  // namespace engine
