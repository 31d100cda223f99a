#pragma once

namespace engine {

// Turns Ctrl+C (SIGINT) and SIGTERM into a quit request the frame loop picks up, so the
// app leaves through its quit path (quit steps, store flush) instead of dying mid-frame.
class QuitSignal {
public:
    // Installs the handlers once; later calls do nothing.
    static void Install();
    // True once a signal arrived; clears the flag.
    static bool Consume();
    // For tests and for platforms that get the request another way.
    static void Raise();
};

}  // namespace engine
