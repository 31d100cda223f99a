/*
 * Keeps two square depth buffers of one size and format, each behind its own framebuffer. A
 * refresh runs in order: BeginStill and the draws of still casters, CopyStillToLive, BeginLive and
 * the draws of moving casters, then BindTexture for the shaders that read the result. The steps
 * share GL state and leave their framebuffer, viewport and scissor as set, so a caller must set
 * its own target again afterwards.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/ShadowCache.h"

namespace engine {
namespace {

// Looks at whichever framebuffer is bound, so it has to run before the next one is bound.
void CheckComplete(int resolution, const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string(which) + " shadow map of " + std::to_string(resolution) +
                                 " texels is incomplete (GL status " + std::to_string(status) + ")");
}

// Neither framebuffer has a colour attachment, and some GL versions call such a framebuffer
// incomplete unless its draw and read buffers are none. The setting belongs to the bound
// framebuffer, so it is made once for each.
void DepthOnly() {
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

}  // namespace

ShadowMap::ShadowMap(int resolution) : _resolution(std::clamp(resolution, 64, 8192)) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _resolution, _resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of "reference <= stored depth" instead of the depth, and linear
    // filtering then blends those results rather than depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    DepthOnly();
    CheckComplete(_resolution, "live");

    glGenRenderbuffers(1, &_stillDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _stillDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _resolution, _resolution);
    glGenFramebuffers(1, &_stillFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _stillFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stillDepth);
    DepthOnly();
    CheckComplete(_resolution, "still");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Zero handles are skipped, so after Forget this makes no GL call.
ShadowMap::~ShadowMap() {
    if (_stillFbo) glDeleteFramebuffers(1, &_stillFbo);
    if (_stillDepth) glDeleteRenderbuffers(1, &_stillDepth);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
}

void ShadowMap::BeginStill(const TexelRect& rect) {
    glBindFramebuffer(GL_FRAMEBUFFER, _stillFbo);
    glViewport(0, 0, _resolution, _resolution);
    // The scissor limits the clear as well as the draws, while the viewport stays whole so that a
    // caster lands on the same texels whatever the rect.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.Min.x, rect.Min.y, rect.Max.x - rect.Min.x, rect.Max.y - rect.Min.y);
    // glClear obeys the depth mask: with writes off it would leave the old depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::CopyStillToLive() const {
    TexelRect all;
    all.Max = {_resolution, _resolution};
    CopyStillToLive(all);
}

void ShadowMap::CopyStillToLive(const TexelRect& rect) const {
    // A blit is clipped by the scissor too, and BeginStill leaves it on.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
    // Same size and format, no scaling: drivers copy the texels as they are.
    glBlitFramebuffer(rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y, rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowMap::BeginLive() {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _resolution, _resolution);
}

void ShadowMap::BindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace engine
