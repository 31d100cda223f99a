/*
 * Owns the platform, refusing a null one, and polls its events at the start of every frame.
 */
#include "engine/platform/PlatformService.h"

#include <stdexcept>

namespace engine {

PlatformService::PlatformService(std::unique_ptr<Platform> platform) : _platform(std::move(platform)) {
    if (!_platform) throw std::invalid_argument("PlatformService needs a platform");
}

void PlatformService::OnFrameBegin(World& world) { _platform->PollEvents(world); }

}  // namespace engine
