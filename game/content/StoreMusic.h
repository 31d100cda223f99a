#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

// The store's background music: 8 bars at 120 beats a minute (16 s, stereo) of I-V-vi-IV in
// C major with bass, a held pad, off-beat chords, a melody and light drums. Notes that ring
// past the last bar wrap into the first, so the loop joins without a click.
class StoreMusic {
public:
    static engine::AudioClip Render(const std::string& name);
};

}  // namespace game
