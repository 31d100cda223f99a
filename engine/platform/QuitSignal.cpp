/*
 * Latches SIGINT and SIGTERM in one process-wide flag, which the handler only sets and Consume
 * clears, so several signals between two polls count as a single quit request.
 */
#include "engine/platform/QuitSignal.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t g_requested = 0;
std::atomic<bool> g_installed{false};

extern "C" void OnQuitSignal(int) { g_requested = 1; }

}  // namespace

void QuitSignal::Install() {
    if (g_installed.exchange(true)) return;
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignal::Consume() {
    if (!g_requested) return false;
    g_requested = 0;
    return true;
}

void QuitSignal::Raise() { g_requested = 1; }

}  // namespace engine
