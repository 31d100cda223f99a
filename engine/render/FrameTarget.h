#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// The off-screen frame every draw goes into: multisampled when asked, resolved into a
// plain colour buffer that is shown in the window and read back for screenshots. Keeping
// it off-screen means a screenshot sees the last frame even after the window swapped.
// Without multisampling it can instead draw the scene into a texture that a post pass
// (EdgeSmoothPass) turns into the shown frame, with the overlay (widgets) drawn after it.
class FrameTarget {
public:
    // `toWindow`: with a post pass, the pass and the overlay draw straight into the
    // window's back buffer when it is as large as the frame and has a stencil buffer,
    // sparing a full-screen copy each frame (see BeginOverlay).
    explicit FrameTarget(int samples, bool postPass = false, bool toWindow = false);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)makes the buffers when the size changed, binds the draw framebuffer and sets
    // the viewport. A size the driver cannot allocate falls back to the largest one of the
    // same shape that it can (Size() tells), with a log line.
    void Begin(glm::ivec2 size);
    // With a post pass: the texture the scene was drawn into (valid after Begin), and
    // binding the shown frame (sharing the scene's depth and a stencil buffer) to draw the
    // pass and the overlay.
    bool PostPass() const { return _postPass; }
    unsigned int SceneTexture() const { return _sceneTexture; }
    // Binds the target of the post pass and the overlay: the window's back buffer (its
    // stencil cleared) where it can be, else the off-screen shown frame, whose stencil the
    // scene's clear already cleared. Neither has the scene's depth: world-space widgets
    // go into the scene before the pass.
    void BeginOverlay(glm::ivec2 windowSize);
    // True when the last frame went straight into the window.
    bool InWindow() const { return _inWindow; }
    // Resolves the samples into the readable colour buffer.
    void Resolve();
    // Copies the resolved frame into the window's framebuffer (nothing to do when the
    // frame was drawn there).
    void BlitToWindow(glm::ivec2 windowSize) const;
    // The resolved frame, top row first. A frame drawn into the window is read back from
    // its back buffer, which software GL keeps after presenting; where that must hold on
    // any driver (a screenshot), make the target without `toWindow`.
    Picture Read() const;
    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    // The samples per pixel the driver made (0 without multisampling; valid after Begin).
    int DrawnSamples() const { return _drawnSamples; }
    bool HasFrame() const { return _resolved; }
    void Forget();

private:
    void Destroy();
    // Empty when the buffers were made at _size, else why not.
    std::string Create();
    void Allocate(glm::ivec2 size);
    // True if the driver ran out of memory since the last call.
    static bool DrainErrors();
    // The largest size of the same shape as `size` within `limit`.
    static glm::ivec2 Fit(glm::ivec2 size, glm::ivec2 limit);

    // True if the window's framebuffer has a stencil buffer (asked once).
    bool WindowHasStencil();

    int _samples;
    bool _postPass;
    bool _toWindow;
    bool _inWindow = false;
    // The window's buffers follow a new size a frame late: the first frame at a new size
    // goes through the off-screen frame.
    bool _newSize = true;
    int _windowStencil = -1;  // bits, -1 until asked
    int _drawnSamples = 0;
    glm::ivec2 _size{0};
    glm::ivec2 _requested{0};  // what Begin was asked for; _size may be smaller
    unsigned int _drawFbo = 0, _drawColour = 0, _drawDepth = 0;
    unsigned int _readFbo = 0, _readColour = 0;
    unsigned int _sceneTexture = 0;
    bool _resolved = false;
};

}  // namespace engine
