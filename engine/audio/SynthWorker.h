#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

// Makes clips from recipes on a thread of its own, in the order given, so that a game's start
// does not wait for its sounds. Whoever needs a clip first takes it with Take: a clip being made
// is waited for, and one the worker has not reached yet is made at once by the caller, so a
// clip is never missed and never made twice. Recipes are deterministic, so a clip's samples do
// not depend on which thread made it.
class SynthWorker {
public:
    // Background: a thread makes every clip in order. OnDemand: no thread; a clip is made by
    // the first Take of it, and clips nobody takes are never made (tests, tools).
    enum class Start { Background, OnDemand };

    explicit SynthWorker(std::vector<SoundSynth::Entry> recipes, Start start = Start::Background);
    // Lets the clip being made finish, skips the rest and joins the thread.
    ~SynthWorker();
    SynthWorker(const SynthWorker&) = delete;
    SynthWorker& operator=(const SynthWorker&) = delete;

    // Whether one of the recipes has that name.
    bool Has(const std::string& name) const;
    // Whether that clip is made (Take would not wait).
    bool Ready(const std::string& name) const;
    // Whether every clip is made.
    bool Finished() const;
    std::vector<std::string> Names() const;

    // The clip of that name, once made. Null for a name it does not have, and for a recipe that
    // failed; `error` then says why.
    std::shared_ptr<const AudioClip> Take(const std::string& name, std::string* error = nullptr);

private:
    enum class Step { Queued, Making, Done };
    struct Slot {
        SoundSynth::Entry Recipe;
        Step State = Step::Queued;
        std::shared_ptr<const AudioClip> Clip;
        std::string Error;
    };

    void Run();
    // Makes the slot's clip with the lock released, then marks it done.
    void MakeSlot(Slot& slot, std::unique_lock<std::mutex>& lock);
    const Slot* Find(const std::string& name) const;
    Slot* Find(const std::string& name);

    mutable std::mutex _mutex;
    std::condition_variable _made;
    std::vector<Slot> _slots;
    std::size_t _done = 0;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
