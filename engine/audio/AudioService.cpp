/*
 * Owns the backend, the clips by name and the mixer groups, and keeps a list of emitters to
 * refresh. Clips come either from AddClip or from a worker that makes them; FindClip takes a made
 * clip on first request, and the frame end collects the rest once the worker has finished. The
 * frame end also compares group volumes with those last heard and refreshes the emitters when one
 * differs.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/SynthWorker.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) {
        throw std::invalid_argument("audio service: no backend given");
    }
}

AudioService::~AudioService() { _backend->StopAll(); }

void AudioService::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        // A clip with the same name is replaced here, whereas clips from the worker never displace
        // one already stored.
        _clips[clip->Name()] = std::move(clip);
    }
}

std::shared_ptr<const AudioClip> AudioService::FindClip(const std::string& name) const {
    const auto found = _clips.find(name);
    if (found != _clips.end()) return found->second;
    // Names the worker does not know give null without waiting.
    if (!_worker || !_worker->Has(name)) return nullptr;
    auto clip = TakeMade(name);
    if (clip) _clips.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioService::TakeMade(const std::string& name) const {
    // A failed clip is not asked for again, so its error is logged once and not on every lookup.
    if (_failedClips.count(name)) return nullptr;
    std::string error;
    const auto asked = std::chrono::steady_clock::now();
    auto clip = _worker->Take(name, &error);
    // Adds up the time callers spend in Take, for failed clips as well.
    _clipWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    if (!clip) {
        _failedClips.insert(name);
        Log::Error("audio: the clip '" + name + "' could not be made: " + error);
    }
    return clip;
}

void AudioService::AddClipsFrom(std::unique_ptr<SynthWorker> worker) {
    // An earlier worker's clips are all taken first, so that none is lost.
    if (_worker) TakeAllMade();
    _worker = std::move(worker);
}

bool AudioService::ClipReady(const std::string& name) const {
    // Also true for an unknown name, since there is nothing to wait for; it does not promise that
    // FindClip returns a clip.
    return _clips.count(name) || !_worker || !_worker->Has(name) || _worker->Ready(name);
}

void AudioService::CollectMadeClips() {
    // Held back until the worker has finished, so that the frame end does not sit waiting on clips
    // still being made.
    if (_worker && _worker->Finished()) TakeAllMade();
}

void AudioService::TakeAllMade() {
    for (const std::string& name : _worker->Names())
        if (!_clips.count(name))
            if (auto clip = TakeMade(name)) _clips.emplace(name, std::move(clip));
    // From here on lookups use the stored clips alone, so this must follow the loop.
    _worker.reset();
}

std::shared_ptr<MixerGroup> AudioService::AddGroup(const std::string& name, float volume, const std::string& parent) {
    if (auto existing = FindGroup(name)) {
        // The existing group is returned as it is; the volume and parent passed in are ignored.
        return existing;
    }
    std::shared_ptr<MixerGroup> parentGroup;
    if (!parent.empty()) {
        // Parents have to be added before their children.
        parentGroup = FindGroup(parent);
        if (!parentGroup) {
            throw std::invalid_argument("mixer group '" + name + "': parent group '" + parent + "' does not exist");
        }
    }
    auto group = std::make_shared<MixerGroup>(name, volume, std::move(parentGroup));
    _groups[name] = group;
    // Records the starting level, so that adding a group does not count as a volume change at the
    // next frame end.
    _heardGroupVolumes[group.get()] = group->EffectiveVolume();
    return group;
}

std::shared_ptr<MixerGroup> AudioService::FindGroup(const std::string& name) const {
    const auto found = _groups.find(name);
    return found == _groups.end() ? nullptr : found->second;
}

void AudioService::Attach(AudioEmitter& emitter) {
    // Attaching twice is harmless. The list holds plain pointers, so an emitter has to be detached
    // before it is destroyed.
    if (std::find(_emitters.begin(), _emitters.end(), &emitter) == _emitters.end()) {
        _emitters.push_back(&emitter);
    }
}

void AudioService::Detach(AudioEmitter& emitter) { std::erase(_emitters, &emitter); }

void AudioService::OnFrameEnd(World& world) {
    CollectMadeClips();
    // Finished voices are retired before any volumes are applied again.
    _backend->Update(world.Now());
    if (GroupVolumesChanged()) {
        for (AudioEmitter* emitter : _emitters) {
            emitter->RefreshVolume();
        }
    }
}

void AudioService::OnApplicationQuit(World& /*world*/) { _backend->StopAll(); }

bool AudioService::GroupVolumesChanged() {
    bool changed = false;
    // Goes through every group even after finding a change; stopping early would leave other
    // records old and cause another refresh next frame.
    for (const auto& [name, group] : _groups) {
        float& heard = _heardGroupVolumes[group.get()];
        const float now = group->EffectiveVolume();
        if (now != heard) {
            heard = now;
            changed = true;
        }
    }
    return changed;
}

}  // namespace engine
