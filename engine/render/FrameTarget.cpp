#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace engine {

FrameTarget::FrameTarget(int samples) : _samples(std::max(samples, 0)) {}

FrameTarget::~FrameTarget() { Destroy(); }

void FrameTarget::Forget() {
    _drawFbo = _drawColour = _drawDepth = _readFbo = _readColour = 0;
    _size = {0, 0};
}

void FrameTarget::Destroy() {
    if (_readFbo) glDeleteFramebuffers(1, &_readFbo);
    if (_readColour) glDeleteRenderbuffers(1, &_readColour);
    if (_drawFbo && _drawFbo != _readFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_drawColour && _drawColour != _readColour) glDeleteRenderbuffers(1, &_drawColour);
    if (_drawDepth) glDeleteRenderbuffers(1, &_drawDepth);
    Forget();
}

void FrameTarget::Create() {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min(_samples, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &_readFbo);
    glGenRenderbuffers(1, &_readColour);
    glBindRenderbuffer(GL_RENDERBUFFER, _readColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _readFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _readColour);

    if (samples > 1) {
        glGenFramebuffers(1, &_drawFbo);
        glGenRenderbuffers(1, &_drawColour);
        glBindRenderbuffer(GL_RENDERBUFFER, _drawColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _size.x, _size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColour);
    } else {
        _drawFbo = _readFbo;
        _drawColour = _readColour;
    }
    glGenRenderbuffers(1, &_drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawDepth);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _drawDepth);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("off-screen frame of " + std::to_string(_size.x) + "x" + std::to_string(_size.y) +
                                 " is incomplete (GL status " + std::to_string(status) + ")");
}

void FrameTarget::Begin(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size != _size || _readFbo == 0) {
        Destroy();
        _size = size;
        Create();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _size.x, _size.y);
}

void FrameTarget::Resolve() {
    if (_drawFbo != _readFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _readFbo);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    _resolved = true;
}

void FrameTarget::BlitToWindow(glm::ivec2 windowSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLenum filter = windowSize == _size ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture FrameTarget::Read() const {
    if (!_resolved) throw std::runtime_error("no frame has been drawn yet");
    Picture picture("frame", _size.x, _size.y);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_size.x) * _size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _readFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    auto& out = picture.MutablePixels();
    const std::size_t stride = static_cast<std::size_t>(_size.x) * 4;
    for (int y = 0; y < _size.y; ++y)
        std::memcpy(out.data() + stride * y, rows.data() + stride * (_size.y - 1 - y), stride);
    picture.Touch();
    return picture;
}

}  // namespace engine
