/*
 * Passes messages to one stderr logger while g_enabled is set. The flags are atomic, so any thread
 * may log or switch.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_enabled{false};
std::atomic<bool> g_forced{false};

// The static keeps creation to a single time, as spdlog refuses a second logger of the same name.
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("mint");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void Log::SetEnabled(bool enabled) { g_enabled = enabled || g_forced; }
bool Log::Enabled() { return g_enabled; }
void Log::ForceOn(bool forced) {
    g_forced = forced;
    // Lifting the force does not switch the log off; it stays on until SetEnabled(false).
    if (forced) g_enabled = true;
}

void Log::Info(const std::string& message) {
    if (g_enabled) Logger().info(message);
}
void Log::Warn(const std::string& message) {
    if (g_enabled) Logger().warn(message);
}
void Log::Error(const std::string& message) {
    if (g_enabled) Logger().error(message);
}

}  // namespace engine
