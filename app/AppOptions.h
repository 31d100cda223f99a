#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"

namespace app {

// What the command line asked for.
struct AppOptions {
    bool Headless = false;
    std::optional<std::string> SaveDir;
    std::uint64_t Seed = 0;
    bool SeedGiven = false;
    double Speed = 1.0;      // headless: game seconds per real second; 0 = as fast as possible
    double FrameStep = 0.0;  // headless: game seconds per frame; 0 = 1/60
    bool Log = false;
    double QuitAfter = 0.0;  // game seconds; 0 = run until closed
    std::string AssetDir;

    glm::ivec2 WindowSize{540, 960};
    bool Fullscreen = false;
    engine::RenderSettings Render;  // --msaa, --shadows
    bool ShowFps = false;           // --fps

    std::string ScreenshotFile;  // written at ScreenshotAt
    double ScreenshotAt = 0.0;
    std::string DumpStateFile;  // written at DumpAt, or when the game ends
    double DumpAt = -1.0;
    std::string ScriptFile;  // input script to play
    std::string RecordFile;  // where to write what the player did
    std::string FirstScene;  // empty: the game's own first scene
    bool Autoplay = false;   // the built-in player plays
    std::string ReportFile;  // autoplay: the economy's timeline as CSV
    bool Soak = false;       // checks products, customers, staff, pools and memory every game minute
};

}  // namespace app
