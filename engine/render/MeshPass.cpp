/*
 * Upload refills one buffer with the instances, and Draw then points each batch's mesh at its
 * slice of that buffer. Upload must come first, with the instance list that was built together
 * with the batches, because First counts into it.
 */
#include "engine/render/MeshPass.h"

#include <epoxy/gl.h>

#include "engine/render/MeshCache.h"

namespace engine {

MeshPass::MeshPass() { glGenBuffers(1, &_buffer); }

MeshPass::~MeshPass() {
    // Forget zeroes the name, so a forgotten buffer is not deleted here.
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

void MeshPass::Upload(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // A fresh store each frame lets the driver keep using last frame's while we fill.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

int MeshPass::Draw(const std::vector<MeshBatch>& batches, MeshCache& meshes,
                   const std::function<void(const MeshBatch&)>& beforeBatch, long long& vertices) const {
    int calls = 0;
    for (const MeshBatch& batch : batches) {
        if (batch.Count <= 0) continue;
        const GlMesh& mesh = meshes.Get(batch.Mesh);
        if (beforeBatch) beforeBatch(batch);
        mesh.Bind(_buffer, static_cast<std::size_t>(batch.First) * sizeof(InstanceData));
        mesh.DrawInstanced(batch.Count);
        // Counts indices times instances: 36 indices drawn 10 times add 360.
        vertices += static_cast<long long>(mesh.IndexCount()) * batch.Count;
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
