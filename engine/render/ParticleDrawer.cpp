/*
 * Draws particles as camera-facing quads with one instanced call. The constructor records a vertex
 * array that combines a fixed quad with a per-instance buffer; each Draw collects the visible
 * particles, refills that buffer and sets the shader and blend state. Creating, drawing and
 * destroying need the GL context current, while Collect does not touch GL.
 */
#include "engine/render/ParticleDrawer.h"

#include <epoxy/gl.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlVertexLayout.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/World.h"

namespace engine {
ParticleDrawer::ParticleDrawer() {
    _shader = std::make_unique<GlShader>("particle", ShaderSources::ParticleVertex, ShaderSources::ParticleFragment);
    // Two triangles forming a unit square around the origin, so a particle's size can scale it
    // directly.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_corners);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    GlVertexLayout::Floats(0, 2, 2 * sizeof(float), 0);
    // Attributes capture the buffer bound at the time of the call, so the instance buffer must be
    // bound before locations 1 and 2 are set.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    GlVertexLayout::Floats(1, 4, sizeof(Instance), offsetof(Instance, CentreSize), 1);
    GlVertexLayout::Floats(2, 4, sizeof(Instance), offsetof(Instance, Colour), 1);
    glBindVertexArray(0);
}

ParticleDrawer::~ParticleDrawer() {
    // Zero after Forget, in which case there is nothing left to delete.
    if (_vao) {
        glDeleteBuffers(1, &_buffer);
        glDeleteBuffers(1, &_corners);
        glDeleteVertexArrays(1, &_vao);
    }
}

void ParticleDrawer::Forget() {
    _vao = _corners = _buffer = 0;
    if (_shader) _shader->Forget();
}

void ParticleDrawer::Collect(const World& world, std::vector<Instance>& out) {
    out.clear();
    for (ParticleEffect* effect : world.Components<ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        // Particles that are fully transparent or have no size would show nothing, so they never
        // reach the GPU.
        for (const Particle& p : effect->Particles())
            if (p.Colour.a > 0.0f && p.Size > 0.0f) out.push_back({glm::vec4(p.Position, p.Size), p.Colour});
    }
}

int ParticleDrawer::Draw(const World& world, const glm::mat4& viewProjection, const glm::mat4& cameraToWorld) {
    Collect(world, _instances);
    // Returns before any GL call, leaving the state untouched when there is nothing to draw.
    if (_instances.empty()) return 0;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
    _shader->Use();
    _shader->Set("uViewProjection", viewProjection);
    // The first two columns are the camera's right and up axes in world space; normalising removes
    // any scale on the camera's object.
    _shader->Set("uCameraRight", glm::normalize(glm::vec3(cameraToWorld[0])));
    _shader->Set("uCameraUp", glm::normalize(glm::vec3(cameraToWorld[1])));
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha uses factor one so the target's coverage builds
    // up: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Without depth writes, particles do not hide one another, whatever order they were collected
    // in.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_instances.size()));
    // The depth mask also governs depth clears, so it has to be back on before the next one.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(_instances.size());
}

}  // namespace engine
