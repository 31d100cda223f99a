#pragma once
#include <chrono>
#include <string>

namespace app {

// The autoplay player's progress on the terminal: one line rewritten in place when
// standard output is a terminal, else a plain line every few seconds (logs and pipes).
class AutoplayConsole {
public:
    AutoplayConsole();
    void Progress(const std::string& line);
    // Ends the progress line and prints the summary.
    void Finish(const std::string& summary);

private:
    bool _terminal = false;
    bool _lineOpen = false;
    std::chrono::steady_clock::time_point _lastPlain;
};

}  // namespace app
