#pragma once
#include <cstddef>

#include "engine/render/MeshData.h"

namespace engine {

// A mesh on the GPU: vertex array, vertex and index buffers. The per-instance attributes
// (InstanceData) come from a shared buffer pointed at before each batch.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Binds the vertex array with its instance attributes reading `instanceBuffer` from
    // `byteOffset` on.
    void Bind(unsigned int instanceBuffer, std::size_t byteOffset) const;
    void DrawInstanced(int instances) const;
    int IndexCount() const { return _indexCount; }
    // Drops the GL names without GL calls: their context is already gone.
    void Forget() { _vao = _vbo = _ibo = 0; }

private:
    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _ibo = 0;
    int _indexCount = 0;
};

}  // namespace engine
