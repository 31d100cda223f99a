/*
 * Supplies frame lengths in two ways: one clock sleeps and then measures what really passed, the
 * other decides the length itself and sleeps only to hold a chosen speed. Where targetFps is
 * divided by, it must be above zero.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <thread>

namespace engine {

using Seconds = std::chrono::duration<double>;

RealClock::RealClock() : _last(std::chrono::steady_clock::now()) {}

float RealClock::NextFrame(int targetFps) {
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(1.0 / targetFps));
    const auto due = _last + frame;
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = std::chrono::steady_clock::now();
    }
    const double dt = Seconds(now - _last).count();
    // Counting from the actual time, not from due, means a late frame is not made up for by
    // shorter ones after it.
    _last = now;
    // A stall (debugger, window drag) is not replayed as one huge step.
    return static_cast<float>(std::min(dt, 1.0 / 3.0));
}

VirtualClock::VirtualClock(double speed, double frameSeconds)
    : _speed(speed), _frameSeconds(std::min(frameSeconds, MaxFrameSeconds)), _start(std::chrono::steady_clock::now()) {}

float VirtualClock::NextFrame(int targetFps) {
    const double dt = _frameSeconds > 0.0 ? _frameSeconds : 1.0 / targetFps;
    _elapsed += dt;
    // The due time comes from the total, not from the previous frame, so oversleeping does not add
    // up: at speed 2, 3 game seconds are due 1.5 real seconds after _start.
    if (_speed > 0.0) {
        const auto due =
            _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(_elapsed / _speed));
        std::this_thread::sleep_until(due);
    }
    return static_cast<float>(dt);
}

}  // namespace engine
