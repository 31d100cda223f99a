#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cliptest {

// A constant-level mono clip of the given length; its content does not matter to the log.
inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::SampleRate);
    return std::make_shared<const engine::AudioClip>(name, 1, std::vector<float>(frames, 0.1f));
}

}  // namespace cliptest
