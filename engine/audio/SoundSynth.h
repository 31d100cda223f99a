#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The synthesizer's book of recipes. A game ships no sample files: it registers, at start, how
// each of its sounds is made (a SynthBuffer filled by code) under the clip name its sound
// tables use, and the engine makes the clips when they are wanted (see AudioService).
// A recipe must give the same samples on every call and touch nothing shared, because it may
// run on a worker thread. Register from the main thread, before the clips are wanted.
class SoundSynth {
public:
    // Makes the clip called `name`.
    using Recipe = std::function<AudioClip(const std::string& name)>;
    struct Entry {
        std::string Name;
        Recipe Make;
    };

    // A recipe of the same name is replaced and keeps its place in the order.
    static void Register(const std::string& name, Recipe recipe);
    static bool Knows(const std::string& name);
    // Every recipe, in the order they were first registered.
    static std::vector<Entry> Recipes();

    // Makes one clip. Throws std::invalid_argument for an unknown name, and std::logic_error
    // for a recipe whose clip comes out under another name.
    static AudioClip Generate(const std::string& name);
    // Every registered clip, in the order of Recipes().
    static std::vector<std::shared_ptr<const AudioClip>> GenerateAll();
    // Runs one entry's recipe with the checks of Generate.
    static AudioClip Make(const Entry& entry);
};

}  // namespace engine
