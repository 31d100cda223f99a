#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool Headless = false;
    std::optional<std::string> SaveDir;
    std::uint64_t Seed = 0;
    bool SeedGiven = false;
    double Speed = 1.0;       // headless: game seconds per real second; 0 = as fast as possible
    bool Log = false;
    double QuitAfter = 0.0;   // game seconds; 0 = run until closed
    std::string AssetDir;
};

}  // namespace app
