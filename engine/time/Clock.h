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
    // speed <= 0: as fast as possible; otherwise game seconds per real second.
    explicit VirtualClock(double speed = 0.0);
    float NextFrame(int targetFps) override;
    double Elapsed() const { return _elapsed; }

private:
    double _speed;
    double _elapsed = 0.0;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
