/*
 * Writes a run's progress and closing summary to standard output. The constructor settles once
 * whether that is a terminal, and Progress then either rewrites one line or lets through a plain
 * line now and then. Finish ends a rewritten line before it prints the summary and the memory
 * figures.
 */
#include "app/AutoplayConsole.h"

#include <unistd.h>

#include <fstream>
#include <iostream>

namespace app {

namespace {
constexpr std::chrono::seconds PlainEvery{5};

// "VmRSS" and "VmHWM" (the peak) of this process, as the kernel reports them.
std::string MemoryLine() {
    std::ifstream status("/proc/self/status");
    std::string line, rss, peak;
    while (std::getline(status, line)) {
        const auto value = [&line] {
            const auto at = line.find_first_not_of(" \t", line.find(':') + 1);
            return at == std::string::npos ? std::string() : line.substr(at);
        };
        if (line.rfind("VmRSS:", 0) == 0) rss = value();
        if (line.rfind("VmHWM:", 0) == 0) peak = value();
    }
    if (rss.empty()) return {};
    return "Resident memory " + rss + " (peak " + peak + ").\n";
}
}  // namespace

AutoplayConsole::AutoplayConsole()
    : _terminal(isatty(STDOUT_FILENO) == 1), _lastPlain(std::chrono::steady_clock::now()) {}

void AutoplayConsole::Progress(const std::string& line) {
    if (_terminal) {
        // The escape sequence clears to the end of the line, where a longer earlier text would
        // still show.
        std::cout << '\r' << line << "\x1b[K" << std::flush;
        _lineOpen = true;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Lines that come too soon are dropped, not kept for later.
    if (now - _lastPlain < PlainEvery) return;
    _lastPlain = now;
    std::cout << line << std::endl;
}

void AutoplayConsole::Finish(const std::string& summary) {
    if (_lineOpen) std::cout << '\n';
    _lineOpen = false;
    std::cout << summary << MemoryLine() << std::flush;
}

}  // namespace app
