/*
 * Runs frames without a window: each poll clears the last frame's transitions, lets the feed add
 * new input, then passes on a pending quit signal.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/QuitSignal.h"
#include "engine/scene/World.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(glm::ivec2 logicalSize) {
    _input.WindowSize = logicalSize;
    QuitSignal::Install();
}

void HeadlessPlatform::PollEvents(World& world) {
    _input.BeginFrame();
    if (_feed) _feed(world, _input);
    if (QuitSignal::Consume()) world.RequestQuit();
}

}  // namespace engine
