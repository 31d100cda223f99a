#pragma once
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/scene/Service.h"

namespace engine {

// Puts a platform into the frame: events are read at the start of every frame. Widgets
// find the input through world.FindService<PlatformService>()->Input().
class PlatformService : public Service {
public:
    explicit PlatformService(std::unique_ptr<Platform> platform);

    Platform& GetPlatform() const { return *_platform; }
    const InputState& Input() const { return _platform->Input(); }

    void OnFrameBegin(World& world) override;

private:
    std::unique_ptr<Platform> _platform;
};

}  // namespace engine
