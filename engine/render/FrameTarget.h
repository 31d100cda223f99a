#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// The off-screen frame every draw goes into: multisampled when asked, resolved into a
// plain colour buffer that is shown in the window and read back for screenshots. Keeping
// it off-screen means a screenshot sees the last frame even after the window swapped.
class FrameTarget {
public:
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)makes the buffers when the size changed, binds the draw framebuffer and sets
    // the viewport.
    void Begin(glm::ivec2 size);
    // Resolves the samples into the readable colour buffer.
    void Resolve();
    // Copies the resolved frame into the window's framebuffer.
    void BlitToWindow(glm::ivec2 windowSize) const;
    // The resolved frame, top row first.
    Picture Read() const;
    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    bool HasFrame() const { return _resolved; }
    void Forget();

private:
    void Destroy();
    void Create();

    int _samples;
    glm::ivec2 _size{0};
    unsigned int _drawFbo = 0, _drawColour = 0, _drawDepth = 0;
    unsigned int _readFbo = 0, _readColour = 0;
    bool _resolved = false;
};

}  // namespace engine
