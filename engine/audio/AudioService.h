#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/Service.h"

namespace engine {

class AudioEmitter;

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
    std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;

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

    std::unique_ptr<AudioBackend> _backend;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _clips;
    std::unordered_map<std::string, std::shared_ptr<MixerGroup>> _groups;
    std::unordered_map<const MixerGroup*, float> _heardGroupVolumes;
    std::vector<AudioEmitter*> _emitters;
};

}  // namespace engine
