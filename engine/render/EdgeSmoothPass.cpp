#include "engine/render/EdgeSmoothPass.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/render/GlShader.h"
#include "engine/render/ShaderSources.h"

namespace engine {

EdgeSmoothPass::EdgeSmoothPass()
    : _mark(std::make_unique<GlShader>(
          "edge marking", ShaderSources::EdgeSmoothVertex,
          std::string(ShaderSources::EdgeSmoothCommon) + ShaderSources::EdgeSmoothMarkFragment)),
      _blend(std::make_unique<GlShader>(
          "edge smoothing", ShaderSources::EdgeSmoothVertex,
          std::string(ShaderSources::EdgeSmoothCommon) + ShaderSources::EdgeSmoothFragment)) {
    // Core profiles draw only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &_vao);
}

EdgeSmoothPass::~EdgeSmoothPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void EdgeSmoothPass::Forget() {
    _vao = 0;
    _mark->Forget();
    _blend->Forget();
}

void EdgeSmoothPass::Run(GlShader& shader, glm::ivec2 size) {
    shader.Use();
    shader.Set("uFrame", 0);
    shader.Set("uTexel", 1.0f / glm::vec2(glm::max(size, glm::ivec2(1))));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void EdgeSmoothPass::Draw(unsigned int texture, glm::ivec2 size) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vao);
    // Under software GL a branch does not spare the pixels that skip it, so the costly
    // blend runs as a pass of its own on the few pixels the first pass left unmarked: the
    // stencil test drops the rest before their shader runs.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    Run(*_mark, size);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Run(*_blend, size);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
