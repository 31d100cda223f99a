#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "SceneAssetNames.h"
#include "engine/audio/SoundSynth.h"
#include "game/content/GameContent.h"
#include "game/content/StoreSounds.h"
#include "tests/audio/ClipStats.h"

using engine::AudioClip;
using engine::SoundSynth;
using game::StoreSounds;

namespace {

struct ClipCase {
    std::string_view Name;
    int Channels;
    double MinSeconds;
    double MaxSeconds;
};

const ClipCase Cases[] = {
    {StoreSounds::PickUpName, 1, 0.05, 0.3},    {StoreSounds::DropName, 1, 0.1, 0.4},
    {StoreSounds::CoinName, 1, 0.2, 0.8},       {StoreSounds::RegisterName, 1, 0.4, 1.2},
    {StoreSounds::PaperName, 1, 0.15, 0.6},     {StoreSounds::FanfareName, 1, 0.5, 1.5},
    {StoreSounds::FootstepName, 1, 0.03, 0.15}, {StoreSounds::MusicLoopName, 2, 8.0, 16.0},
};

class StoreSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { game::GameContent::Register(); }
    static AudioClip Make(std::string_view name) { return SoundSynth::Generate(std::string(name)); }
};

// Largest jump between neighbouring frames over [first, last), any channel.
float LargestStep(const AudioClip& clip, std::size_t first, std::size_t last) {
    float largest = 0.0f;
    for (std::size_t frame = first + 1; frame < last; ++frame)
        for (int channel = 0; channel < clip.Channels(); ++channel)
            largest = std::max(largest, std::abs(clip.SampleAt(frame, channel) - clip.SampleAt(frame - 1, channel)));
    return largest;
}

TEST_F(StoreSoundsTest, EveryClipIsAudibleUnclippedAndOfExpectedLength) {
    for (const ClipCase& c : Cases) {
        SCOPED_TRACE(std::string(c.Name));
        const AudioClip clip = Make(c.Name);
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

TEST_F(StoreSoundsTest, EffectsStartAndEndAtSilenceAndComeOutTheSameEveryTime) {
    for (const ClipCase& c : Cases) {
        SCOPED_TRACE(std::string(c.Name));
        const AudioClip clip = Make(c.Name);
        const AudioClip again = Make(c.Name);
        EXPECT_TRUE(std::ranges::equal(clip.FloatSamples(), again.FloatSamples()));
        if (c.Name == StoreSounds::MusicLoopName) continue;
        // A sound that jumps from or to a non-zero sample clicks.
        const std::size_t last = clip.FrameCount() - 1;
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            EXPECT_LT(std::abs(clip.SampleAt(0, channel)), 0.01f);
            EXPECT_LT(std::abs(clip.SampleAt(last, channel)), 0.01f);
        }
    }
}

TEST_F(StoreSoundsTest, MusicLoopJoinsEndToStartWithoutClick) {
    const AudioClip music = Make(StoreSounds::MusicLoopName);
    const std::size_t frames = music.FrameCount();
    ASSERT_GT(frames, 2000u);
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

TEST_F(StoreSoundsTest, EveryClipTheScenesNameHasARecipe) {
    const auto names =
        SceneAssetNames([](const std::string& key) { return key == "clip" || key == "Clips" || key == "Clip"; });
    ASSERT_GE(names.size(), 8u) << "the sound table was not found in the scene files";
    for (const std::string& name : names) EXPECT_TRUE(SoundSynth::Knows(name)) << name;
    // The music goes first: the first scene starts it, so the start-up worker makes it first.
    ASSERT_FALSE(SoundSynth::Recipes().empty());
    EXPECT_EQ(SoundSynth::Recipes().front().Name, StoreSounds::MusicLoopName);
}

}  // namespace
