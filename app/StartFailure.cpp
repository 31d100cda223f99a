/*
 * The first Fail sets a deadline in game time that OnFrameEnd checks; later calls return early and
 * cannot postpone it.
 */
#include "app/StartFailure.h"

#include "engine/scene/World.h"

namespace app {

void StartFailure::Fail(engine::World& world) {
    if (_failed) return;
    _failed = true;
    _quitAt = world.Now() + _seconds;
    if (_seconds <= 0.0) world.RequestQuit();
}

void StartFailure::OnFrameEnd(engine::World& world) {
    if (_failed && world.Now() >= _quitAt) world.RequestQuit();
}

}  // namespace app
