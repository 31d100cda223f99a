#pragma once
#include <functional>
#include <vector>

#include "engine/render/MeshBatch.h"

namespace engine {

class MeshCache;

// Streams one frame's instances to the GPU and issues one instanced draw per batch.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Upload(const std::vector<InstanceData>& instances);
    // `beforeBatch` binds what differs per batch (the texture); may be empty.
    // Returns the number of draw calls; adds the vertices drawn to `vertices`.
    int Draw(const std::vector<MeshBatch>& batches, MeshCache& meshes,
             const std::function<void(const MeshBatch&)>& beforeBatch, long long& vertices) const;
    void Forget() { _buffer = 0; }

private:
    unsigned int _buffer = 0;
};

}  // namespace engine
