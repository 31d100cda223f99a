#pragma once

#include <string_view>

namespace game {

// The store's sound effects and music, made by the engine's synthesizer from the recipes this
// class registers: no sample files ship with the game. The names are the clip names the
// scenes' sound tables use.
class StoreSounds {
public:
    static constexpr std::string_view PickUpName = "sfx_pickup";      // short rising blip
    static constexpr std::string_view DropName = "sfx_drop";          // soft thud
    static constexpr std::string_view CoinName = "sfx_coin";          // bright two-tone ding
    static constexpr std::string_view RegisterName = "sfx_register";  // cash-register "cha-ching"
    static constexpr std::string_view PaperName = "sfx_paper";        // rustle
    static constexpr std::string_view FanfareName = "sfx_fanfare";    // short major arpeggio
    static constexpr std::string_view FootstepName = "sfx_footstep";  // soft tick
    static constexpr std::string_view MusicLoopName = "music_store_loop";

    // Registers every recipe with engine::SoundSynth. The music comes first: the first scene
    // starts it, so a worker making the clips in order has it ready soonest.
    static void Register();
};

}  // namespace game
