#pragma once
#include <string>

namespace engine {

// The engine's log. Off unless switched on: the game silences it at start-up, and
// the command line can force it on for a debugging session.
class Log {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // When forced on, SetEnabled(false) from the game is ignored.
    static void ForceOn(bool forced);

    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
};

}  // namespace engine
