/*
 * Uploads a mesh once into static buffers and draws many copies of it in one call. The constructor
 * records the vertex attributes and the index buffer in the vertex array; Bind adds the instance
 * attributes for one batch, and DrawInstanced relies on that binding still being in place.
 */
#include "engine/render/GlMesh.h"

#include <epoxy/gl.h>

#include "engine/render/GlVertexLayout.h"
#include "engine/render/InstanceData.h"

namespace engine {
GlMesh::GlMesh(const MeshData& data) : _indexCount(static_cast<int>(data.Indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    const std::size_t stride = sizeof(MeshVertex);
    GlVertexLayout::Floats(0, 3, stride, offsetof(MeshVertex, Position));
    GlVertexLayout::Floats(1, 3, stride, offsetof(MeshVertex, Normal));
    GlVertexLayout::Floats(2, 2, stride, offsetof(MeshVertex, Uv));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    // After Forget the names are 0 and no GL call may be made, as the context is gone.
    if (_vao == 0) return;
    glDeleteBuffers(1, &_ibo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Bind(unsigned int instanceBuffer, std::size_t base) const {
    glBindVertexArray(_vao);
    // Attribute pointers capture the buffer bound here. GL 3.3 and ES 3.0 have no draw call with a
    // base instance, so a batch picks its start by moving the pointers: one beginning at instance
    // 10 passes 10 * sizeof(InstanceData).
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The per-instance attributes (locations 3 to 11) read this batch's slice of the buffer.
    const std::size_t stride = sizeof(InstanceData);
    GlVertexLayout::Columns(3, 4, 4, stride, base + offsetof(InstanceData, Model), sizeof(glm::vec4), 1);
    GlVertexLayout::Columns(7, 3, 3, stride, base + offsetof(InstanceData, NormalColumns), sizeof(glm::vec4), 1);
    GlVertexLayout::Floats(10, 4, stride, base + offsetof(InstanceData, Colour), 1);
    GlVertexLayout::Floats(11, 4, stride, base + offsetof(InstanceData, Params), 1);
}

void GlMesh::DrawInstanced(int instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace engine
