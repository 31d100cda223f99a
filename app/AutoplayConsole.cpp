#include "app/AutoplayConsole.h"

#include <unistd.h>

#include <iostream>

namespace app {

namespace {
constexpr std::chrono::seconds PlainEvery{5};
}

AutoplayConsole::AutoplayConsole()
    : _terminal(isatty(STDOUT_FILENO) == 1), _lastPlain(std::chrono::steady_clock::now()) {}

void AutoplayConsole::Progress(const std::string& line) {
    if (_terminal) {
        std::cout << '\r' << line << "\x1b[K" << std::flush;
        _lineOpen = true;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - _lastPlain < PlainEvery) return;
    _lastPlain = now;
    std::cout << line << std::endl;
}

void AutoplayConsole::Finish(const std::string& summary) {
    if (_lineOpen) std::cout << '\n';
    _lineOpen = false;
    std::cout << summary << std::flush;
}

}  // namespace app
