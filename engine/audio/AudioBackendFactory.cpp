/*
 * Chooses between the SDL mixer and the silent backend. Only a std::runtime_error from opening the
 * device leads to silence; any other exception reaches the caller.
 */
#include "engine/audio/AudioBackendFactory.h"

#include <stdexcept>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioBackendFactory::Open(bool headless) {
    if (headless) {
        return std::make_unique<SilentBackend>();
    }
    try {
        return std::make_unique<SdlMixerBackend>();
    } catch (const std::runtime_error& error) {
        Log::Warn(std::string(error.what()) + "; playing without sound");
        return std::make_unique<SilentBackend>();
    }
}

}  // namespace engine
