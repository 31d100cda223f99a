#include "engine/audio/AlsaQuiet.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The shape of ALSA's snd_lib_error_handler_t; the library is looked up at run time so the
// game needs no ALSA headers and runs where ALSA is missing.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ToLog(const char*, int, const char*, int, const char* fmt, ...) {
    if (!Log::Enabled()) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Warn(std::string("sound: ") + text);
}

}  // namespace

void QuietAlsaErrors() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToLog);
    // Kept loaded: ALSA calls the handler for as long as the process plays sound.
}

}  // namespace engine
