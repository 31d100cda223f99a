/*
 * Plays clips on SDL_mixer channels. Play converts a clip to device samples once, caches them as a
 * chunk, starts the chunk on a free channel and returns a new voice id. Channels are reused, so
 * ChannelOwner records which voice last started on each, and SetVoiceVolume, Stop and IsPlaying
 * check it before trusting a channel. Update must be called regularly: it drops finished voices,
 * which releases their clips, and then frees chunks whose clips are gone.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AlsaQuiet.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int DeviceChannels = 2;

// Set only after the device has opened, so a constructor that throws leaves the way free for
// another attempt.
bool gDeviceOpen = false;

int MixVolume(float volume) {
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

std::int16_t ToInt16(float sample) {
    // Clamping keeps the product within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // rounds to 16384.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// The device is opened with no format changes allowed, so a chunk is plain interleaved
// 16-bit stereo at 44100 Hz and needs no conversion by SDL_mixer.
std::vector<std::int16_t> ToDeviceFormat(const AudioClip& clip) {
    const std::size_t frames = clip.FrameCount();
    std::vector<std::int16_t> pcm(frames * DeviceChannels);
    const bool mono = clip.Channels() == 1;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < DeviceChannels; ++channel) {
            // A mono clip's single sample goes to both sides: frame 3 fills pcm[6] and pcm[7].
            const int from = mono ? 0 : channel;
            // 16-bit samples are copied as they are, without a trip through float.
            if (clip.Format() == SampleFormat::Int16) {
                pcm[frame * DeviceChannels + channel] = clip.Int16Samples()[frame * clip.Channels() + from];
            } else {
                pcm[frame * DeviceChannels + channel] = ToInt16(clip.SampleAt(frame, from));
            }
        }
    }
    return pcm;
}

}  // namespace

struct SdlMixerBackend::Impl {
    struct Chunk {
        // Weak, so that the cache does not keep a clip alive; its expiry is the signal to free the
        // chunk.
        std::weak_ptr<const AudioClip> Clip;
        // Handle points into this buffer, as Mix_QuickLoad_RAW does not copy, so the buffer must
        // stay unchanged until the chunk is freed.
        std::vector<std::int16_t> Pcm;
        Mix_Chunk* Handle = nullptr;
    };
    struct Voice {
        int Channel = -1;
        std::shared_ptr<const AudioClip> Clip;  // keeps the chunk's memory alive while it sounds
    };

    Options Settings;
    int ChannelCount = 0;
    std::unordered_map<const AudioClip*, Chunk> Chunks;
    std::unordered_map<VoiceId, Voice> Voices;
    // Indexed by channel. An entry keeps its id after the sound ends, until another voice starts
    // there.
    std::vector<VoiceId> ChannelOwner;
    // Starts at 1 because 0 is NoVoice.
    VoiceId NextVoice = 1;

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    bool Sounding(VoiceId id, const Voice& voice) const;
    void ForgetFinished();
    void FreeUnusedChunks();
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop, float volume);
};

Mix_Chunk* SdlMixerBackend::Impl::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = Chunks.find(clip.get());
    if (found != Chunks.end()) {
        if (found->second.Clip.lock() == clip) {
            return found->second.Handle;
        }
        // The old clip died and a new one reuses its address; its voices are gone already
        // because each voice holds its clip.
        Mix_FreeChunk(found->second.Handle);
        Chunks.erase(found);
    }
    Chunk chunk{clip, ToDeviceFormat(*clip), nullptr};
    // A length in bytes, not frames: one second is 44100 frames * 2 channels * 2 bytes = 176400.
    const auto bytes = static_cast<Uint32>(chunk.Pcm.size() * sizeof(std::int16_t));
    chunk.Handle = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.Pcm.data()), bytes);
    if (chunk.Handle == nullptr) {
        return nullptr;
    }
    // Moving the entry keeps the vector's buffer, so the chunk's pointer stays valid.
    return Chunks.emplace(clip.get(), std::move(chunk)).first->second.Handle;
}

// Both tests are needed. If voice 5 ended on channel 3 and voice 9 now plays there, Mix_Playing
// alone would report voice 5 as still sounding.
bool SdlMixerBackend::Impl::Sounding(VoiceId id, const Voice& voice) const {
    return ChannelOwner[static_cast<std::size_t>(voice.Channel)] == id && Mix_Playing(voice.Channel) != 0;
}

void SdlMixerBackend::Impl::ForgetFinished() {
    std::erase_if(Voices, [this](const auto& entry) { return !Sounding(entry.first, entry.second); });
}

void SdlMixerBackend::Impl::FreeUnusedChunks() {
    std::erase_if(Chunks, [](const auto& entry) {
        if (!entry.second.Clip.expired()) {
            return false;
        }
        Mix_FreeChunk(entry.second.Handle);
        return true;
    });
}

int SdlMixerBackend::Impl::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop, float volume) {
    // The tag -1 searches all channels, and a result of -1 means none is free.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && ChannelCount < Settings.MaxChannels) {
        // Doubling takes the default 32 channels to 64, 128 and 256, with the limit capping the
        // last step. Once there, a new sound is refused rather than cutting off one already
        // playing.
        ChannelCount = Mix_AllocateChannels(std::min(ChannelCount * 2, Settings.MaxChannels));
        ChannelOwner.resize(static_cast<std::size_t>(ChannelCount), NoVoice);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        return -1;
    }
    // A free channel only ever turns busy from this thread, so setting its volume first means
    // the very first mixed block is already at the right level.
    Mix_Volume(channel, MixVolume(volume));
    // SDL_mixer counts repeats after the first pass: -1 loops without end, 0 plays once.
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

SdlMixerBackend::SdlMixerBackend() : SdlMixerBackend(Options{}) {}

SdlMixerBackend::SdlMixerBackend(const Options& options) : _impl(std::make_unique<Impl>()) {
    if (gDeviceOpen) {
        throw std::runtime_error("audio: an SDL mixer backend is already open; only one may exist");
    }
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, DeviceChannels, options.BufferFrames, nullptr, 0) !=
        0) {
        // Copied before SDL is shut down, because the error text lives in SDL's own storage and
        // later calls may change it.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: cannot open the sound device: " + reason);
    }
    gDeviceOpen = true;
    _impl->Settings = options;
    // At least one channel is requested, since doubling zero would never grow. The maximum is then
    // raised to no less than that.
    _impl->Settings.Channels = std::max(options.Channels, 1);
    _impl->Settings.MaxChannels = std::max(options.MaxChannels, _impl->Settings.Channels);
    _impl->ChannelCount = Mix_AllocateChannels(_impl->Settings.Channels);
    _impl->ChannelOwner.assign(static_cast<std::size_t>(_impl->ChannelCount), NoVoice);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops first so that no channel still reads the samples. Chunks are freed while
    // their buffers exist, and the device closes before the audio subsystem it depends on.
    Mix_HaltChannel(-1);
    _impl->Voices.clear();
    for (auto& [clip, chunk] : _impl->Chunks) {
        Mix_FreeChunk(chunk.Handle);
    }
    _impl->Chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

VoiceId SdlMixerBackend::Play(const PlayRequest& request) {
    if (!request.Clip || request.Clip->FrameCount() == 0) {
        return NoVoice;
    }
    Mix_Chunk* chunk = _impl->ChunkFor(request.Clip);
    if (chunk == nullptr) {
        return NoVoice;
    }
    const int channel = _impl->PlayOnFreeChannel(chunk, request.Loop, request.Volume);
    if (channel < 0) {
        return NoVoice;
    }
    // An id is used up only when a sound really started; each failure above returns NoVoice.
    const VoiceId id = _impl->NextVoice++;
    _impl->ChannelOwner[static_cast<std::size_t>(channel)] = id;
    _impl->Voices[id] = Impl::Voice{channel, request.Clip};
    return id;
}

void SdlMixerBackend::SetVoiceVolume(VoiceId voice, float volume) {
    const auto found = _impl->Voices.find(voice);
    // Without the ownership check, a finished voice's id could change the volume of whatever now
    // uses its channel.
    if (found != _impl->Voices.end() && _impl->Sounding(voice, found->second)) {
        Mix_Volume(found->second.Channel, MixVolume(volume));
    }
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const auto found = _impl->Voices.find(voice);
    if (found == _impl->Voices.end()) {
        return;
    }
    if (_impl->Sounding(voice, found->second)) {
        Mix_HaltChannel(found->second.Channel);
    }
    _impl->Voices.erase(found);
}

void SdlMixerBackend::StopAll() {
    Mix_HaltChannel(-1);
    _impl->Voices.clear();
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const auto found = _impl->Voices.find(voice);
    return found != _impl->Voices.end() && _impl->Sounding(voice, found->second);
}

void SdlMixerBackend::Update(double /*gameTime*/) {
    // Finished voices go first: one may hold the last reference to its clip, whose chunk can then
    // be freed in this same call.
    _impl->ForgetFinished();
    _impl->FreeUnusedChunks();
}

}  // namespace engine
