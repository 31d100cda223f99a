/*
 * Turns a list of quad commands into one vertex buffer and as few draw calls as their order
 * allows. Draw rebuilds the vertices on each call and reuses an index buffer that is refilled only
 * when a longer list arrives. Commands are not sorted, so quads are drawn in the order given. The
 * constructor and Draw need a current GL context, and both end with no vertex array bound.
 */
#include "engine/render/UiDrawer.h"

#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/GlShader.h"
#include "engine/render/GlVertexLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiDrawer::UiDrawer() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    // The index buffer binding is stored in the bound vertex array, so _vao must be bound before
    // _ibo.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const std::size_t stride = sizeof(Vertex);
    GlVertexLayout::Floats(0, 3, stride, offsetof(Vertex, Position));
    GlVertexLayout::Floats(1, 2, stride, offsetof(Vertex, Uv));
    GlVertexLayout::Floats(2, 2, stride, offsetof(Vertex, Quad));
    GlVertexLayout::Floats(3, 4, stride, offsetof(Vertex, Colour));
    GlVertexLayout::Floats(4, 4, stride, offsetof(Vertex, Fill));
    glBindVertexArray(0);
}

UiDrawer::~UiDrawer() {
    // Forget zeroes the names, and then no GL call may be made here.
    if (_vao == 0) return;
    glDeleteBuffers(1, &_ibo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void UiDrawer::EnsureIndices(std::size_t quads) {
    if (quads <= _indexQuads) return;
    // Doubling keeps rebuilds rare: after 10 quads, a list of 11 makes room for 20.
    _indexQuads = std::max(quads, _indexQuads * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(_indexQuads * 6);
    for (std::uint32_t q = 0; q < _indexQuads; ++q) {
        // Quad 1 starts at vertex 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
        const std::uint32_t b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

int UiDrawer::Draw(const std::vector<UiDrawCommand>& commands, const glm::mat4& transform, GlShader& shader,
                   TextureCache& textures) {
    if (commands.empty()) return 0;
    _vertices.clear();
    _vertices.reserve(commands.size() * 4);
    static const glm::vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const UiDrawCommand& c : commands) {
        const glm::vec2 uv[4] = {c.UvMin, {c.UvMax.x, c.UvMin.y}, c.UvMax, {c.UvMin.x, c.UvMax.y}};
        // The double modulo brings negative origins into 0..3: -1 becomes 3, and 5 becomes 1.
        const glm::vec4 fill{static_cast<float>(c.Fill), c.FillAmount, static_cast<float>(((c.FillOrigin % 4) + 4) % 4),
                             c.FillClockwise ? 1.0f : 0.0f};
        for (int i = 0; i < 4; ++i) _vertices.push_back({c.Corner(i), uv[i], quad[i], c.Colour, fill});
    }
    glBindVertexArray(_vao);
    EnsureIndices(commands.size());
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    shader.Use();
    shader.Set("uTransform", transform);
    shader.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    std::size_t first = 0;
    // Pictures A, A, B, A make three calls, with 12, 6 and 6 indices starting at bytes 0, 48 and
    // 72.
    while (first < commands.size()) {
        const Picture* picture = commands[first].Texture.get();
        std::size_t end = first + 1;
        while (end < commands.size() && commands[end].Texture.get() == picture) ++end;
        glBindTexture(GL_TEXTURE_2D, picture ? textures.Get(*picture) : textures.White());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       Offset(first * 6 * sizeof(std::uint32_t)));
        ++calls;
        first = end;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
