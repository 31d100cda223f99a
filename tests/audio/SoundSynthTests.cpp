#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ClipStats.h"
#include "engine/audio/SoundSynth.h"

using engine::AudioClip;
using engine::SoundSynth;

namespace {

struct ClipCase {
    std::function<AudioClip()> Generate;
    std::string Name;
    int Channels;
    double MinSeconds;
    double MaxSeconds;
};

const std::vector<ClipCase>& Cases() {
    static const std::vector<ClipCase> cases = {
        {&SoundSynth::PickUp, "sfx_pickup", 1, 0.05, 0.3},
        {&SoundSynth::Drop, "sfx_drop", 1, 0.1, 0.4},
        {&SoundSynth::Coin, "sfx_coin", 1, 0.2, 0.8},
        {&SoundSynth::Register, "sfx_register", 1, 0.4, 1.2},
        {&SoundSynth::Paper, "sfx_paper", 1, 0.15, 0.6},
        {&SoundSynth::Fanfare, "sfx_fanfare", 1, 0.5, 1.5},
        {&SoundSynth::Footstep, "sfx_footstep", 1, 0.03, 0.15},
        {&SoundSynth::MusicLoop, "music_store_loop", 2, 8.0, 16.0},
    };
    return cases;
}

// Largest jump between neighbouring frames over [first, last), any channel.
float LargestStep(const AudioClip& clip, std::size_t first, std::size_t last) {
    float largest = 0.0f;
    for (std::size_t frame = first + 1; frame < last; ++frame) {
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            largest = std::max(largest, std::abs(clip.SampleAt(frame, channel) - clip.SampleAt(frame - 1, channel)));
        }
    }
    return largest;
}

}  // namespace

TEST(SoundSynth, EveryClipIsAudibleUnclippedAndOfExpectedLength) {
    for (const ClipCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const AudioClip clip = c.Generate();
        EXPECT_EQ(clip.Name(), c.Name);
        EXPECT_EQ(clip.Channels(), c.Channels);
        EXPECT_GE(clip.Duration(), c.MinSeconds);
        EXPECT_LE(clip.Duration(), c.MaxSeconds);
        const float peak = cliptest::Peak(clip);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f) << "too quiet to hear at the game's volumes";
        EXPECT_GT(cliptest::Rms(clip), 0.02) << "mostly silence";
    }
}

TEST(SoundSynth, EffectsStartAndEndAtSilence) {
    // A sound that jumps from or to a non-zero sample clicks.
    for (const ClipCase& c : Cases()) {
        if (c.Name == SoundSynth::MusicLoopName) {
            continue;
        }
        SCOPED_TRACE(c.Name);
        const AudioClip clip = c.Generate();
        const std::size_t last = clip.FrameCount() - 1;
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            EXPECT_LT(std::abs(clip.SampleAt(0, channel)), 0.01f);
            EXPECT_LT(std::abs(clip.SampleAt(last, channel)), 0.01f);
        }
    }
}

TEST(SoundSynth, GenerationIsDeterministic) {
    for (const ClipCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const AudioClip first = c.Generate();
        const AudioClip second = c.Generate();
        ASSERT_EQ(first.FloatSamples().size(), second.FloatSamples().size());
        EXPECT_TRUE(
            std::equal(first.FloatSamples().begin(), first.FloatSamples().end(), second.FloatSamples().begin()));
    }
}

TEST(SoundSynth, GenerateAllGivesEveryClipOnceByStableName) {
    const auto clips = SoundSynth::GenerateAll();
    ASSERT_EQ(clips.size(), Cases().size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ASSERT_NE(clips[i], nullptr);
        EXPECT_EQ(clips[i]->Name(), Cases()[i].Name);
        names.insert(clips[i]->Name());
    }
    EXPECT_EQ(names.size(), clips.size()) << "two clips share a name";
}

TEST(SoundSynth, MusicLoopJoinsEndToStartWithoutClick) {
    const AudioClip music = SoundSynth::MusicLoop();
    const std::size_t frames = music.FrameCount();
    ASSERT_GT(frames, 2u);
    // The music is quiet at neither edge: something must be sounding across the join, or the
    // check below would pass for a loop that simply fades out and in.
    const float edgeStep = LargestStep(music, frames - 2000, frames);
    ASSERT_GT(edgeStep, 0.001f);
    for (int channel = 0; channel < music.Channels(); ++channel) {
        SCOPED_TRACE(channel);
        const float last = music.SampleAt(frames - 1, channel);
        const float beforeLast = music.SampleAt(frames - 2, channel);
        const float first = music.SampleAt(0, channel);
        // The step across the join is no larger than the steps just before it...
        EXPECT_LE(std::abs(first - last), edgeStep * 1.5f);
        // ...and the slope carries on: the join's second difference is tiny.
        EXPECT_LT(std::abs(first - 2.0f * last + beforeLast), 0.0005f);
    }
}
