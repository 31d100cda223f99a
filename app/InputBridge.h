#pragma once
#include "engine/scene/Service.h"

namespace engine {
class Platform;
class UiService;
}  // namespace engine

namespace app {

// Hands the platform's input of the frame (pointer, keys, gamepad, window size) to the
// widgets, between the platform reading events and the widgets routing them (add it
// after the platform service and before the widget service).
class InputBridge : public engine::Service {
public:
    explicit InputBridge(engine::Platform& platform) : _platform(platform) {}
    void OnFrameBegin(engine::World& world) override;

private:
    engine::Platform& _platform;
};

}  // namespace app
