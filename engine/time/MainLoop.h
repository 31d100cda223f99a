#pragma once
#include <functional>

namespace engine {

class Clock;
class World;

// Drives a world frame by frame until it asks to quit (or a limit is reached), then runs
// the application-quit steps.
class MainLoop {
public:
    MainLoop(World& world, Clock& clock) : _world(world), _clock(clock) {}

    void RunFrame();
    // Runs until quit is requested or `maxGameSeconds` (when > 0) have passed.
    void Run(double maxGameSeconds = 0.0);
    // Called after each frame; return false to stop.
    void SetAfterFrame(std::function<bool()> afterFrame) { _afterFrame = std::move(afterFrame); }

private:
    World& _world;
    Clock& _clock;
    std::function<bool()> _afterFrame;
};

}  // namespace engine
