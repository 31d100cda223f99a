/*
 * Checks at each frame's end whether the screenshot or the dump is due and makes each at most
 * once. An empty file name means that capture was not asked for. Failures are printed and kept in
 * _failed, and do not stop the game.
 */
#include "app/TimedCapture.h"

#include <iostream>

#include "app/FileWrite.h"
#include "engine/render/RenderService.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"

namespace app {

namespace {
constexpr double kCaptureSlack = 1e-6;
}

void TimedCapture::OnFrameEnd(engine::World& world) {
    if (!_request.ScreenshotFile.empty() && !_shotDone && world.Now() + kCaptureSlack >= _request.ScreenshotAt) {
        // Set before the attempt, so a failed screenshot is not tried again every frame.
        _shotDone = true;
        try {
            // Thrown to the catch below, so a missing renderer is reported like a failed save.
            if (!_render) throw std::runtime_error("there is no window to take it from");
            _render->SaveScreenshot(_request.ScreenshotFile);
            std::cout << "Screenshot at " << world.Now() << " s written to " << _request.ScreenshotFile << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "mint-condition: screenshot " << _request.ScreenshotFile << ": " << e.what() << "\n";
            _failed = true;
        }
    }
    if (!_request.DumpFile.empty() && !_dumpDone && _request.DumpAt >= 0.0 &&
        world.Now() + kCaptureSlack >= _request.DumpAt)
        Dump(world);
}

void TimedCapture::OnApplicationQuit(engine::World& world) {
    // Covers a negative DumpAt as well as a dump time the game did not reach before quitting.
    if (!_request.DumpFile.empty() && !_dumpDone) Dump(world);
}

void TimedCapture::Dump(engine::World& world) {
    _dumpDone = true;
    if (!WriteFileWhole(_request.DumpFile, engine::StateDump::Dump(world).dump(1) + "\n")) {
        std::cerr << "mint-condition: cannot write the state dump to " << _request.DumpFile << "\n";
        _failed = true;
    }
}

}  // namespace app
