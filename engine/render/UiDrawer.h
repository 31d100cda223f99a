#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawCommand.h"

namespace engine {

class GlShader;
class TextureCache;

// Draws widget quads: screen ones over the frame in window pixels, world ones in the 3D
// scene. Consecutive quads with the same picture go out in one draw call.
class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // `transform` maps the quads' model-space output to clip space. Returns draw calls.
    int Draw(const std::vector<UiDrawCommand>& commands, const glm::mat4& transform, GlShader& shader,
             TextureCache& textures);
    void Forget() { _vao = _vbo = _ibo = 0; }

private:
    struct Vertex {
        glm::vec3 Position;
        glm::vec2 Uv;
        glm::vec2 Quad;
        glm::vec4 Colour;
        glm::vec4 Fill;
    };
    void EnsureIndices(std::size_t quads);

    unsigned int _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _indexQuads = 0;
    std::vector<Vertex> _vertices;
};

}  // namespace engine
