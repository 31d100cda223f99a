/*
 * Owns the off-screen buffers of a frame and carries the picture from them to the window or to a
 * Picture. Create builds one of three layouts: multisampled buffers beside a plain one, a scene
 * texture beside the shown buffer for a post pass, or a single framebuffer that serves for both
 * drawing and reading. A frame runs through Begin, then BeginOverlay when there is a post pass,
 * then Resolve and BlitToWindow. The flag that BeginOverlay sets for drawing straight into the
 * window decides what the later blit and read do.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

#include "engine/base/Log.h"

namespace engine {

// A post pass is dropped when more than one sample is asked for, and drawing to the window is
// dropped without a post pass. The last initialiser reads _postPass, so that member must stay
// declared before _toWindow.
FrameTarget::FrameTarget(int samples, bool postPass, bool toWindow)
    : _samples(std::max(samples, 0)), _postPass(postPass && samples <= 1), _toWindow(toWindow && _postPass) {}

FrameTarget::~FrameTarget() { Destroy(); }

// Zeroing _readFbo is what makes the next Begin allocate again, even at an unchanged size.
void FrameTarget::Forget() {
    _drawFbo = _drawColour = _drawDepth = _readFbo = _readColour = _sceneTexture = 0;
    _size = {0, 0};
    _inWindow = false;
}

void FrameTarget::Destroy() {
    if (_readFbo) glDeleteFramebuffers(1, &_readFbo);
    if (_readColour) glDeleteRenderbuffers(1, &_readColour);
    // In the single-framebuffer layout the draw names are copies of the read names, so they are
    // compared first to delete each object once.
    if (_drawFbo && _drawFbo != _readFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_drawColour && _drawColour != _readColour) glDeleteRenderbuffers(1, &_drawColour);
    if (_drawDepth) glDeleteRenderbuffers(1, &_drawDepth);
    if (_sceneTexture) glDeleteTextures(1, &_sceneTexture);
    Forget();
}

// Expects _size to be set and the old objects destroyed. On failure it leaves what it made in the
// members, for Allocate's next Destroy to free.
std::string FrameTarget::Create() {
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
        // A driver may round the count up (software GL makes 4 of 2): say what it costs.
        GLint made = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &made);
        // Compared with the count of the last allocation too, so resizing the window does not
        // repeat the same warning.
        if (made != _drawnSamples && made != samples)
            Log::Warn("render: " + std::to_string(samples) + " samples per pixel asked for, the driver makes " +
                      std::to_string(made));
        _drawnSamples = made;
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColour);
    } else if (_postPass) {
        glGenTextures(1, &_sceneTexture);
        glBindTexture(GL_TEXTURE_2D, _sceneTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &_drawFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneTexture, 0);
    } else {
        // Drawing and reading share one framebuffer here, so Resolve has nothing to copy.
        _drawFbo = _readFbo;
        _drawColour = _readColour;
    }
    // The post pass marks the pixels it has done in a stencil buffer beside the depth.
    const GLenum depthFormat = _postPass ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    const GLenum depthAttachment = _postPass ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glGenRenderbuffers(1, &_drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawDepth);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, _size.x, _size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, _size.x, _size.y);
    // This attaches to whichever framebuffer is bound, which is the draw one in all three layouts:
    // the first two bind it last, and in the third it is the read framebuffer bound above.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, _drawDepth);
    if (_postPass) {
        // The pass marks its pixels in the stencil beside the scene's depth (cleared with it).
        glBindFramebuffer(GL_FRAMEBUFFER, _readFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, _drawDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    }

    // The draw framebuffer is still bound at this point, so it is checked before switching to the
    // read one.
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, _readFbo);
    const GLenum readStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Running out of memory is reported through glGetError and not by the storage calls
    // themselves, so the errors are collected once everything has been made.
    const bool outOfMemory = DrainErrors();
    if (drawStatus == GL_FRAMEBUFFER_COMPLETE && readStatus == GL_FRAMEBUFFER_COMPLETE && !outOfMemory) return {};
    return outOfMemory ? std::string("out of graphics memory")
                       : "incomplete, GL status " +
                             std::to_string(drawStatus != GL_FRAMEBUFFER_COMPLETE ? drawStatus : readStatus);
}

// GL can hold several error flags and returns one per call, so this loops until none is left.
// Errors other than lack of memory are discarded.
bool FrameTarget::DrainErrors() {
    bool outOfMemory = false;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        outOfMemory = outOfMemory || e == GL_OUT_OF_MEMORY;
    return outOfMemory;
}

// One scale for both axes keeps the shape, and capping it at 1 means a size is never enlarged. For
// 4000x2000 within 3000x3000 the scale is min(1, 0.75, 1.5) = 0.75, giving 3000x1500. A very thin
// frame keeps at least one pixel on each axis. Both sides of the size must be above zero, as they
// are divided by.
glm::ivec2 FrameTarget::Fit(glm::ivec2 size, glm::ivec2 limit) {
    const double scale = std::min({1.0, static_cast<double>(limit.x) / size.x, static_cast<double>(limit.y) / size.y});
    return glm::max(glm::ivec2(glm::floor(glm::dvec2(size) * scale)), glm::ivec2(1));
}

void FrameTarget::Allocate(glm::ivec2 size) {
    // Sizes past the driver's limits cannot work; past them, or when the memory runs out,
    // the frame shrinks (keeping its shape) until it can be made, and the window shows it
    // scaled up instead of the game stopping.
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // Clears errors left by earlier GL calls, so that Create does not take an old one for its own
    // failure.
    DrainErrors();
    const glm::ivec2 limit(std::max(1, std::min(renderbuffer, viewport[0])),
                           std::max(1, std::min(renderbuffer, viewport[1])));
    glm::ivec2 fit = Fit(size, limit);
    std::string why = fit != size
                          ? "more than the driver's limit of " + std::to_string(limit.x) + "x" + std::to_string(limit.y)
                          : std::string();
    // Each failed try cuts the size to about three quarters, as from 1600x900 to 1200x675. The
    // floor in Fit makes even 2x1 shrink to 1x1, so the loop ends either with a working frame or
    // with the exception at 1x1.
    for (;;) {
        Destroy();
        _size = fit;
        const std::string failed = Create();
        if (failed.empty()) break;
        why = failed;
        if (fit == glm::ivec2(1)) throw std::runtime_error("off-screen frame of 1x1 cannot be made (" + failed + ")");
        fit = Fit(fit, glm::max(fit * 3 / 4, glm::ivec2(1)));
    }
    if (fit != size)
        Log::Warn("render: an off-screen frame of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                  " cannot be made (" + why + "); drawing at " + std::to_string(fit.x) + "x" + std::to_string(fit.y) +
                  " and scaling it to the window");
}

void FrameTarget::Begin(glm::ivec2 size) {
    // A window with no area would give zero-sized buffers and a division by zero in Fit.
    size = glm::max(size, glm::ivec2(1));
    // Compares with the size asked for, not the size made: a frame that had to shrink would
    // otherwise differ from the request and be allocated anew every frame.
    if (size != _requested || _readFbo == 0) {
        _requested = size;
        _newSize = true;
        Allocate(size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _size.x, _size.y);
}

// Leaves the window's framebuffer bound, so the caller must bind its own target afterwards. If the
// query fails, the count stays 0 and the window is treated as having no stencil.
bool FrameTarget::WindowHasStencil() {
    if (_windowStencil < 0) {
        GLint bits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &bits);
        DrainErrors();
        _windowStencil = std::max(bits, 0);
    }
    return _windowStencil > 0;
}

void FrameTarget::BeginOverlay(glm::ivec2 windowSize) {
    // The window's back buffer takes the pass's output directly: one full-screen copy
    // (the blit to the window, a shader draw under software GL) less a frame.
    _inWindow = _toWindow && !_newSize && windowSize == _size && WindowHasStencil();
    // Cleared only after the test above, so the first frame after an allocation goes off-screen
    // and the next may go to the window.
    _newSize = false;
    glBindFramebuffer(GL_FRAMEBUFFER, _inWindow ? 0 : _readFbo);
    glViewport(0, 0, _size.x, _size.y);
    if (_inWindow) {
        // glClear obeys the stencil mask, so a narrower mask left by earlier drawing would keep
        // old marks in the window's stencil.
        glStencilMask(0xFF);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
}

void FrameTarget::Resolve() {
    // Only the multisampled layout needs a copy. With a post pass the draw framebuffer holds the
    // unprocessed scene, and copying it would overwrite the finished picture. GL requires source
    // and destination rectangles of equal size when resolving samples.
    if (_drawFbo != _readFbo && !_postPass) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _readFbo);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    _resolved = true;
}

void FrameTarget::BlitToWindow(glm::ivec2 windowSize) const {
    if (_inWindow) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal sizes pixels map one to one and need no filtering; linear filtering smooths a frame
    // that is scaled to the window.
    const GLenum filter = windowSize == _size ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture FrameTarget::Read() const {
    if (!_resolved) throw std::runtime_error("no frame has been drawn yet");
    Picture picture("frame", _size.x, _size.y);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_size.x) * _size.y * 4);
    // Must follow the choice BeginOverlay made, since a frame drawn into the window never reached
    // the off-screen colour buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _inWindow ? 0 : _readFbo);
    if (_inWindow) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    auto& out = picture.MutablePixels();
    // Rows are copied in reverse order: with a height of 3, output row 0 comes from GL row 2 and
    // output row 2 from GL row 0.
    const std::size_t stride = static_cast<std::size_t>(_size.x) * 4;
    for (int y = 0; y < _size.y; ++y)
        std::memcpy(out.data() + stride * y, rows.data() + stride * (_size.y - 1 - y), stride);
    picture.Touch();
    return picture;
}

}  // namespace engine
