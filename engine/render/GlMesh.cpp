#include "engine/render/GlMesh.h"

#include <epoxy/gl.h>

#include "engine/render/InstanceData.h"

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data) : _indexCount(static_cast<int>(data.Indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Uv)));
    for (GLuint location = 3; location <= 11; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    if (_vao == 0) return;
    glDeleteBuffers(1, &_ibo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Bind(unsigned int instanceBuffer, std::size_t base) const {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, Model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, NormalColumns) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, Colour)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, Params)));
}

void GlMesh::DrawInstanced(int instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace engine
