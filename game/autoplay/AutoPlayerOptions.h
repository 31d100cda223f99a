#pragma once
#include <functional>
#include <string>

namespace game {

// How the app runs the autoplay player.
struct AutoPlayerOptions {
    // CSV timeline of the economy; empty: none.
    std::string ReportFile;
    // Called with the one-line progress display about four times a second of wall time.
    std::function<void(const std::string& line)> OnProgress;
    // End the game once everything is bought.
    bool QuitWhenDone = true;
};

}  // namespace game
