#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Picks the backend a run plays on: the real device, or silence for headless runs. A machine
// without a working sound device still runs the game, silently, rather than failing to start.
class AudioBackendFactory {
public:
    static std::unique_ptr<AudioBackend> Open(bool headless);
};

}  // namespace engine
