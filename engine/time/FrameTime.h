#pragma once
#include <cstdint>

namespace engine {

// The world's view of time for the frame being run.
struct FrameTime {
    static constexpr float PhysicsStep = 0.02f;

    double Time = 0.0;         // game time at the start of this frame, seconds
    float DeltaTime = 0.0f;    // length of this frame (PhysicsStep inside a physics step)
    double PhysicsTime = 0.0;  // game time of the last physics step
    std::uint64_t FrameCount = 0;
    bool InPhysicsStep = false;
};

}  // namespace engine
