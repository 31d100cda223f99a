/*
 * Plays generated sine clips through the real mixer backend with SDL's disk audio driver, then
 * measures what was written to a file. A recording test waits for the voice to end, waits for the
 * file to hold enough sound, closes the backend and reads the samples back. Level checks use the
 * loudest window per channel, silence checks the peak. Further tests cover looping, the channel
 * limit and refused construction. The polling loops have deadlines, so a stuck device cannot hold
 * the run forever.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SdlMixerBackend.h"

using engine::AudioClip;
using engine::PlayRequest;
using engine::SdlMixerBackend;

namespace {

// What the disk driver wrote: 16-bit stereo at 44100 Hz, the format the backend opens.
struct Recording {
    // Interleaved: even indexes are the left channel, odd ones the right.
    std::vector<std::int16_t> Samples;

    // Loudest 1024-frame window, so silence before and after the sound does not dilute it.
    double PeakWindowRms(int channel) const {
        constexpr std::size_t Window = 1024;
        const std::size_t frames = Samples.size() / 2;
        double best = 0.0;
        // Windows overlap by half, so a sound that straddles two windows is still caught nearly
        // whole by another. Fewer than 1024 frames give no window and a result of 0.
        for (std::size_t start = 0; start + Window <= frames; start += Window / 2) {
            double sum = 0.0;
            for (std::size_t i = start; i < start + Window; ++i) {
                const double sample = Samples[i * 2 + static_cast<std::size_t>(channel)] / 32768.0;
                sum += sample * sample;
            }
            best = std::max(best, std::sqrt(sum / Window));
        }
        return best;
    }

    int Peak() const {
        int peak = 0;
        for (std::int16_t sample : Samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }
};

std::shared_ptr<const AudioClip> Sine(int channels, float left, float right, double seconds, bool asInt16) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / AudioClip::SampleRate));
        samples.push_back(value * left);
        if (channels == 2) {
            samples.push_back(value * right);
        }
    }
    if (!asInt16) {
        return std::make_shared<const AudioClip>("sine", channels, std::move(samples));
    }
    std::vector<std::int16_t> pcm;
    for (float sample : samples) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
    }
    return std::make_shared<const AudioClip>("sine16", channels, std::move(pcm));
}

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id go into the file name so that tests running side by side do not
        // write to one file.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _file = std::filesystem::temp_directory_path() /
                (std::string("mc_audio_") + info->name() + "_" + std::to_string(::getpid()) + ".raw");
        // SDL reads these when the audio subsystem starts, i.e. inside the backend's constructor.
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }

    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ignored;
        std::filesystem::remove(_file, ignored);
    }

    // Plays one clip through a real mixer and waits (bounded) until it has finished.
    Recording Record(const std::shared_ptr<const AudioClip>& clip, float volume) {
        {
            // The inner scope ends the backend, and with it the disk driver, before the file is
            // read.
            SdlMixerBackend backend;
            const auto voice = backend.Play(PlayRequest{clip, volume, false, 0.0});
            EXPECT_NE(voice, engine::NoVoice);
            WaitUntilQuiet(backend, voice);
            WaitForFileFrames(clip->Duration());
        }
        return ReadFile();
    }

    // The disk driver writes the mix a device period behind the voices: waits (bounded)
    // until the file holds `seconds` of sound.
    void WaitForFileFrames(double seconds) const {
        // Frames x 2 channels x 2 bytes: 0.25 s at 44100 Hz is 11025 frames, or 44100 bytes.
        const auto bytes = static_cast<std::uintmax_t>(seconds * AudioClip::SampleRate) * 2 * sizeof(std::int16_t);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::error_code ec;
        while (std::chrono::steady_clock::now() < deadline) {
            // The file may not exist yet; an error means keep polling.
            const auto size = std::filesystem::file_size(_file, ec);
            if (!ec && size >= bytes) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the disk driver wrote less than " << seconds << " s of sound to " << _file;
    }

    static void WaitUntilQuiet(const SdlMixerBackend& backend, engine::VoiceId voice) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(backend.IsPlaying(voice)) << "a one-shot never finished";
    }

    Recording ReadFile() const {
        std::ifstream in(_file, std::ios::binary);
        // An EXPECT and not an ASSERT, because ASSERT macros need a function returning void. If
        // the file cannot be opened, the recording simply comes back empty.
        EXPECT_TRUE(in.good()) << "the disk driver wrote no file at " << _file;
        Recording recording;
        std::int16_t sample = 0;
        // Each read must deliver two whole bytes, so an odd byte at the end is dropped.
        while (in.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
            recording.Samples.push_back(sample);
        }
        return recording;
    }

    std::filesystem::path _file;
};

struct MixCase {
    const char* Label;
    int Channels;
    float Left;
    float Right;
    bool AsInt16;
    float Volume;
    double LeftRms;  // expected loudest-window RMS per output channel
    double RightRms;
};

}  // namespace

TEST_F(DiskAudioTest, MixedLevelFollowsClipAndVolume) {
    // A full sine has RMS amplitude / sqrt(2).
    const double r = 1.0 / std::numbers::sqrt2;
    // Mono is expected at its full level on both outputs, and volume scales linearly: 0.5 x 0.5 /
    // sqrt(2) is about 0.177.
    const std::vector<MixCase> cases = {
        {"mono float at full volume", 1, 0.5f, 0.0f, false, 1.0f, 0.5 * r, 0.5 * r},
        {"mono float at half volume", 1, 0.5f, 0.0f, false, 0.5f, 0.25 * r, 0.25 * r},
        {"mono int16 at full volume", 1, 0.5f, 0.0f, true, 1.0f, 0.5 * r, 0.5 * r},
        {"stereo keeps channels apart", 2, 0.6f, 0.0f, false, 1.0f, 0.6 * r, 0.0},
        {"stereo right only", 2, 0.0f, 0.4f, true, 1.0f, 0.0, 0.4 * r},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.Label);
        const Recording recording = Record(Sine(c.Channels, c.Left, c.Right, 0.25, c.AsInt16), c.Volume);
        ASSERT_GT(recording.Samples.size(), static_cast<std::size_t>(AudioClip::SampleRate / 4))
            << "the mix is shorter than the clip";
        // The tolerance is needed because 1024 frames hold about 10.2 cycles of 440 Hz, not a
        // whole number, so a window's RMS shifts a little with its phase.
        EXPECT_NEAR(recording.PeakWindowRms(0), c.LeftRms, 0.02);
        EXPECT_NEAR(recording.PeakWindowRms(1), c.RightRms, 0.02);
    }
}

TEST_F(DiskAudioTest, ZeroVolumeIsSilent) {
    const Recording recording = Record(Sine(1, 0.9f, 0.0f, 0.25, false), 0.0f);
    // Guards against passing on an empty recording, whose peak would also be 0.
    ASSERT_FALSE(recording.Samples.empty());
    EXPECT_EQ(recording.Peak(), 0);
}

TEST_F(DiskAudioTest, SourceThroughMutedGroupIsSilent) {
    const auto clip = Sine(1, 0.9f, 0.0f, 0.25, false);
    {
        SdlMixerBackend backend;
        // Declared after the backend so that it is destroyed first, as its destructor stops voices
        // there.
        engine::AudioEmitter source(backend);
        source.SetOutputGroup(std::make_shared<engine::MixerGroup>("Sfx", 0.0f));
        source.PlayOneShot(clip, 1.0f);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        WaitForFileFrames(clip->Duration());
    }
    const Recording recording = ReadFile();
    ASSERT_FALSE(recording.Samples.empty());
    EXPECT_EQ(recording.Peak(), 0);
}

TEST_F(DiskAudioTest, LoopKeepsPlayingUntilStopped) {
    SdlMixerBackend backend;
    const auto clip = Sine(1, 0.5f, 0.0f, 0.05, false);
    const auto looped = backend.Play(PlayRequest{clip, 1.0f, true, 0.0});
    // The same clip played once: its end marks the moment by which the loop has been through about
    // once too.
    const auto once = backend.Play(PlayRequest{clip, 1.0f, false, 0.0});
    WaitUntilQuiet(backend, once);
    // Well past the end of the clip's first time through: the loop has had to start again.
    WaitForFileFrames(clip->Duration() * 3);
    EXPECT_TRUE(backend.IsPlaying(looped)) << "the loop stopped after " << clip->Duration() << " s";
    backend.Stop(looped);
    EXPECT_FALSE(backend.IsPlaying(looped));
}

TEST_F(DiskAudioTest, ManyOverlappingVoicesGetChannels) {
    SdlMixerBackend::Options options;
    options.Channels = 2;
    options.MaxChannels = 8;
    SdlMixerBackend backend(options);
    const auto clip = Sine(1, 0.1f, 0.0f, 1.0, false);
    std::vector<engine::VoiceId> voices;
    // Loops do not end on their own, so each of the eight holds a channel. Starting from 2
    // channels, the backend has to grow to its limit of 8, and a ninth play gets no voice.
    for (int i = 0; i < 8; ++i) {
        voices.push_back(backend.Play(PlayRequest{clip, 1.0f, true, 0.0}));
    }
    for (const auto voice : voices) {
        EXPECT_TRUE(backend.IsPlaying(voice));
    }
    EXPECT_EQ(backend.Play(PlayRequest{clip, 1.0f, true, 0.0}), engine::NoVoice) << "beyond MaxChannels";
    backend.StopAll();
    for (const auto voice : voices) {
        EXPECT_FALSE(backend.IsPlaying(voice));
    }
}

TEST_F(DiskAudioTest, SecondBackendIsRefused) {
    SdlMixerBackend first;
    EXPECT_THROW(SdlMixerBackend second, std::runtime_error);
}

TEST(SdlMixerBackend, UnknownDriverThrowsWithReason) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    try {
        SdlMixerBackend backend;
        // ADD_FAILURE and not FAIL: FAIL would return at once and skip the unsetenv below, leaving
        // the bad driver name set for later tests.
        ADD_FAILURE() << "opened a device through a driver that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("audio:"), std::string::npos) << error.what();
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
