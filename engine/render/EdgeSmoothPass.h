#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class GlShader;

// The cheap anti-aliasing: one full-screen pass that softens the stair steps along
// contrasting edges of a finished picture. Under software GL it costs a fraction of
// multisampling, which shades and stores every sample.
class EdgeSmoothPass {
public:
    EdgeSmoothPass();
    ~EdgeSmoothPass();
    EdgeSmoothPass(const EdgeSmoothPass&) = delete;
    EdgeSmoothPass& operator=(const EdgeSmoothPass&) = delete;

    // Draws `texture` (of `size` pixels) smoothed into the bound framebuffer, which must
    // be as large. Leaves depth testing and blending off.
    void Draw(unsigned int texture, glm::ivec2 size);
    void Forget();

private:
    std::unique_ptr<GlShader> _shader;
    unsigned int _vao = 0;
};

}  // namespace engine
