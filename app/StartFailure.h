#pragma once
#include "engine/scene/Service.h"

namespace app {

// A scene the game needs could not be loaded: the game cannot go on. The message has been
// told (standard error and the on-screen banner); this keeps the window up for Seconds of
// game time so that it can be read, then ends the game. Headless runs end at once.
class StartFailure : public engine::Service {
public:
    explicit StartFailure(double seconds) : _seconds(seconds) {}

    void Fail(engine::World& world);
    bool Failed() const { return _failed; }

    void OnFrameEnd(engine::World& world) override;

private:
    double _seconds;
    double _quitAt = 0.0;
    bool _failed = false;
};

}  // namespace app
