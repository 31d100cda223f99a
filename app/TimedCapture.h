#pragma once
#include <string>

#include "engine/scene/Service.h"

namespace engine {
class RenderService;
}

namespace app {

// Takes the screenshot and the state dump the command line asked for, at their game times,
// at the end of the frame (after it was drawn).
class TimedCapture : public engine::Service {
public:
    struct Request {
        std::string ScreenshotFile;
        double ScreenshotAt = 0.0;
        std::string DumpFile;
        double DumpAt = -1.0;  // < 0: when the game ends
    };
    TimedCapture(Request request, engine::RenderService* render) : _request(std::move(request)), _render(render) {}

    void OnFrameEnd(engine::World& world) override;
    void OnApplicationQuit(engine::World& world) override;
    bool ScreenshotTaken() const { return _shotDone; }
    bool Failed() const { return _failed; }

private:
    void Dump(engine::World& world);

    Request _request;
    engine::RenderService* _render;
    bool _shotDone = false;
    bool _dumpDone = false;
    bool _failed = false;
};

}  // namespace app
