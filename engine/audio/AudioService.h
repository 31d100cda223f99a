#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/Service.h"

namespace engine {

class AudioEmitter;
class SynthWorker;

// The world's audio: the backend every AudioSource plays on, the clips scene files name, and
// the mixer groups sources route to. Add it with world.AddService<AudioService>(backend).
class AudioService final : public Service {
public:
    // Throws std::invalid_argument for a null backend.
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    AudioBackend& Backend() const { return *_backend; }

    // A clip of the same name is replaced; sources already holding the old one keep it.
    void AddClip(std::shared_ptr<const AudioClip> clip);
    // Null when the service has no clip of that name. A clip the worker is still making is
    // waited for (or made at once), so a lookup gives the same clip whenever it happens.
    std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;

    // Clips a worker makes while the game starts (see SynthWorker): they count as the
    // service's from now on, and join its own clips at the first frame end after the last is
    // made. A clip added with AddClip wins over the worker's of the same name.
    void AddClipsFrom(std::unique_ptr<SynthWorker> worker);
    // Whether FindClip would answer without waiting for a worker.
    bool ClipReady(const std::string& name) const;
    // Seconds lookups have waited for a worker so far (what start-up still pays for sound).
    double ClipWaitSeconds() const { return _clipWaitSeconds; }

    // Makes a group (or returns the existing one of that name, its volume and parent unchanged).
    // An empty parent name makes a top-level group; an unknown one throws std::invalid_argument.
    std::shared_ptr<MixerGroup> AddGroup(const std::string& name, float volume = 1.0f, const std::string& parent = "");
    std::shared_ptr<MixerGroup> FindGroup(const std::string& name) const;

    // Live sources register here so a group's volume change reaches what they are playing.
    void Attach(AudioEmitter& emitter);
    void Detach(AudioEmitter& emitter);

    void OnFrameEnd(World& world) override;
    void OnApplicationQuit(World& world) override;

private:
    bool GroupVolumesChanged();
    // Moves the worker's clips over once it has made them all.
    void CollectMadeClips();
    // Moves every clip of the worker over, waiting for those not made yet, and lets it go.
    void TakeAllMade();
    // The worker's clip of that name, waited for; null (said once in the log) if its recipe failed.
    std::shared_ptr<const AudioClip> TakeMade(const std::string& name) const;

    std::unique_ptr<AudioBackend> _backend;
    // Lookups move what the worker made into the clips, hence mutable.
    mutable std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _clips;
    mutable std::unordered_set<std::string> _failedClips;
    std::unique_ptr<SynthWorker> _worker;
    mutable double _clipWaitSeconds = 0.0;
    std::unordered_map<std::string, std::shared_ptr<MixerGroup>> _groups;
    std::unordered_map<const MixerGroup*, float> _heardGroupVolumes;
    std::vector<AudioEmitter*> _emitters;
};

}  // namespace engine
