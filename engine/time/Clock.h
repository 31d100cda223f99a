#pragma once
#include <chrono>

namespace engine {

// Where frame times come from. The real clock follows the wall clock and sleeps to keep
// the frame rate; the virtual clock gives every frame exactly 1/fps seconds and runs as
// fast as it can, or at a chosen multiple of real time.
class Clock {
public:
    virtual ~Clock() = default;
    // Blocks until the next frame is due and returns its length in seconds.
    virtual float NextFrame(int targetFps) = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    float NextFrame(int targetFps) override;

private:
    std::chrono::steady_clock::time_point _last;
};

class VirtualClock : public Clock {
public:
    // The longest frame the clock gives: five physics steps. The world does not run more
    // steps than that in one frame, so a longer one would lose game time.
    static constexpr double MaxFrameSeconds = 0.1;

    // speed <= 0: as fast as possible; otherwise game seconds per real second.
    // frameSeconds > 0: every frame is that long (at most MaxFrameSeconds) instead of
    // 1/fps: more game time per frame, the physics step stays the same, and the per-frame
    // work is shared by several steps (headless --frame-step). Whatever must follow the
    // player step by step (the autoplay player's steering) runs in the physics step.
    explicit VirtualClock(double speed = 0.0, double frameSeconds = 0.0);
    float NextFrame(int targetFps) override;
    double Elapsed() const { return _elapsed; }

private:
    double _speed;
    double _frameSeconds;
    double _elapsed = 0.0;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
