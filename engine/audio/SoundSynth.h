#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, synthesized in memory at start-up: no sample files ship with the game.
// Every generator is deterministic (same samples on every run) and names its clip with the
// stable name below, which sound tables refer to.
class SoundSynth {
public:
    static constexpr std::string_view PickUpName = "sfx_pickup";
    static constexpr std::string_view DropName = "sfx_drop";
    static constexpr std::string_view CoinName = "sfx_coin";
    static constexpr std::string_view RegisterName = "sfx_register";
    static constexpr std::string_view PaperName = "sfx_paper";
    static constexpr std::string_view FanfareName = "sfx_fanfare";
    static constexpr std::string_view FootstepName = "sfx_footstep";
    static constexpr std::string_view MusicLoopName = "music_store_loop";

    static AudioClip PickUp();     // short rising blip
    static AudioClip Drop();       // soft thud
    static AudioClip Coin();       // bright two-tone ding
    static AudioClip Register();   // cash-register "cha-ching"
    static AudioClip Paper();      // rustle
    static AudioClip Fanfare();    // short major arpeggio
    static AudioClip Footstep();   // soft tick
    static AudioClip MusicLoop();  // cheerful stereo loop, seamless end to start

    // Every clip above, in the order listed.
    static std::vector<std::shared_ptr<const AudioClip>> GenerateAll();
};

}  // namespace engine
