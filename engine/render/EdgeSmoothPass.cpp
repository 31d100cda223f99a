#include "engine/render/EdgeSmoothPass.h"

#include <epoxy/gl.h>

#include "engine/render/GlShader.h"
#include "engine/render/ShaderSources.h"

namespace engine {

EdgeSmoothPass::EdgeSmoothPass()
    : _shader(std::make_unique<GlShader>("edge smoothing", ShaderSources::EdgeSmoothVertex,
                                         ShaderSources::EdgeSmoothFragment)) {
    // Core profiles draw only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &_vao);
}

EdgeSmoothPass::~EdgeSmoothPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void EdgeSmoothPass::Forget() {
    _vao = 0;
    _shader->Forget();
}

void EdgeSmoothPass::Draw(unsigned int texture, glm::ivec2 size) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, size.x, size.y);
    _shader->Use();
    _shader->Set("uFrame", 0);
    _shader->Set("uTexel", 1.0f / glm::vec2(glm::max(size, glm::ivec2(1))));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
