#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class GlShader;

// The cheap anti-aliasing: full-screen passes that soften the stair steps along
// contrasting edges of a finished picture. Under software GL it costs a fraction of
// multisampling, which shades and stores every sample. The first pass copies the flat
// pixels and marks them in the stencil buffer; the second blends only the unmarked ones.
class EdgeSmoothPass {
public:
    EdgeSmoothPass();
    ~EdgeSmoothPass();
    EdgeSmoothPass(const EdgeSmoothPass&) = delete;
    EdgeSmoothPass& operator=(const EdgeSmoothPass&) = delete;

    // Draws `texture` (of `size` pixels) smoothed into the bound framebuffer, which must
    // be as large and have a stencil buffer cleared to 0. Leaves depth testing, blending
    // and stencil testing off.
    void Draw(unsigned int texture, glm::ivec2 size);
    void Forget();

private:
    static void Run(GlShader& shader, glm::ivec2 size);

    std::unique_ptr<GlShader> _mark, _blend;
    unsigned int _vao = 0;
};

}  // namespace engine
