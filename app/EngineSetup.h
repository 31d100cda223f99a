#pragma once
#include <memory>
#include <string>

#include "engine/audio/SynthWorker.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Platform;
class RenderService;
class UiService;
class World;
}  // namespace engine

namespace app {

// Describes every component type scene files may name: the engine's and the game's.
void RegisterAllComponents();

struct EngineServices {
    engine::Platform* Platform = nullptr;
    engine::UiService* Ui = nullptr;
    engine::RenderService* Render = nullptr;  // null without a window
};

// Adds the engine's services to a world, in the order their frame steps must run:
// platform input, widgets (they read the platform's input), physics, navigation, tweens, audio, assets,
// scenes, widgets, then drawing. `platform` is taken over by the world. A fixed-step run
// (the virtual clock: headless, or playing or recording a script) makes background scene
// loads finish at a known frame, so that runs with the same input match frame for frame.
// The game's sounds come from `sounds` (see StartMakingSounds), or from a worker started here.
EngineServices AddEngineServices(engine::World& world, std::unique_ptr<engine::Platform> platform,
                                 const std::string& assetDir, bool headless, bool fixedStep,
                                 engine::RenderSettings render = {},
                                 std::unique_ptr<engine::SynthWorker> sounds = nullptr);

// Registers the game's sounds and starts making them on a worker thread, for the audio
// service to take over: started before the window opens, the music is ready by the first
// frame, which starts it. A lookup of a clip not made yet waits for that clip alone.
std::unique_ptr<engine::SynthWorker> StartMakingSounds();

}  // namespace app
