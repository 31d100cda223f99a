/*
 * Steps the world by the length the clock returns and checks the stop conditions after each frame.
 */
#include "engine/time/MainLoop.h"

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

void MainLoop::RunFrame() { _world.Step(_clock.NextFrame(_world.TargetFrameRate())); }

void MainLoop::Run(double maxGameSeconds) {
    while (!_world.QuitRequested()) {
        RunFrame();
        if (_afterFrame && !_afterFrame()) break;
        // The tolerance absorbs rounding in summed frame times, so 9.9999999999 counts as reaching
        // 10 and no extra frame runs.
        if (maxGameSeconds > 0.0 && _world.Now() >= maxGameSeconds - 1e-9) break;
    }
    _world.NotifyApplicationQuit();
}

}  // namespace engine
