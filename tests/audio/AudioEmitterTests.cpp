/*
 * Checks the levels, lifetimes and voice handling of an emitter that plays clips into a recording
 * backend. The fixture holds one clock value that the emitter and the backend both follow, so time
 * moves when a test says so. Volume tests run a shared table through one-shot and main playback,
 * with a fresh backend and emitter per row, and read the level from the play log. The rest use
 * voice ids copied from the log to ask what still sounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "TestClips.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SilentBackend.h"

using engine::AudioEmitter;
using engine::MixerGroup;
using engine::SilentBackend;

namespace {

// Member order matters: the emitter takes the backend by reference, its clock reads _now, and it
// stops its voices when destroyed. Being declared after both, it goes first at teardown.
class AudioEmitterTest : public ::testing::Test {
protected:
    double _now = 0.0;
    SilentBackend _backend;
    AudioEmitter _source{_backend, [this] { return _now; }};
    std::shared_ptr<const engine::AudioClip> _clip = cliptest::MakeClip("coin", 0.5);

    // Sets the emitter's clock and the backend's together. A play is stamped from the first and
    // ended by the second, so moving one alone would shift the end of a one-shot.
    void AdvanceTo(double time) {
        _now = time;
        _backend.Update(time);
    }
};

struct VolumeCase {
    const char* Label;
    float SourceVolume;
    float Scale;
    // Empty means no group is set at all, which differs from a group at volume 0. ParentVolume has
    // an effect only when this has a value.
    std::optional<float> GroupVolume;
    std::optional<float> ParentVolume;
    float Heard;
};

// Heard is source x scale x group x parent, held to 0..1. The parent row gives 0.8 x 0.5 x 0.5 x
// 0.5 = 0.1, and a scale of 3 ends at 1 rather than 3.
const std::vector<VolumeCase> kVolumeCases = {
    {"defaults", 1.0f, 1.0f, std::nullopt, std::nullopt, 1.0f},
    {"source only", 0.5f, 1.0f, std::nullopt, std::nullopt, 0.5f},
    {"source x scale", 0.5f, 0.2f, 1.0f, std::nullopt, 0.1f},
    {"effects on, table volume 0.1", 1.0f, 0.1f, 1.0f, std::nullopt, 0.1f},
    {"effects off", 0.0f, 0.0f, 1.0f, std::nullopt, 0.0f},
    {"scale x group", 1.0f, 0.1f, 0.5f, std::nullopt, 0.05f},
    {"through parent group", 0.8f, 0.5f, 0.5f, 0.5f, 0.1f},
    {"group at zero silences", 1.0f, 1.0f, 0.0f, std::nullopt, 0.0f},
    {"parent at zero silences", 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    {"scale above one clamps", 1.0f, 3.0f, 1.0f, std::nullopt, 1.0f},
    {"negative scale is silence", 1.0f, -2.0f, 1.0f, std::nullopt, 0.0f},
};

// Leaves the emitter as it is when the row has no group. Otherwise builds the chain from the
// parent down, since a group takes its parent at construction.
void Route(AudioEmitter& source, const VolumeCase& c) {
    if (!c.GroupVolume) {
        return;
    }
    std::shared_ptr<MixerGroup> parent;
    if (c.ParentVolume) {
        parent = std::make_shared<MixerGroup>("Master", *c.ParentVolume);
    }
    source.SetOutputGroup(std::make_shared<MixerGroup>("Sfx", *c.GroupVolume, parent));
}

}  // namespace

TEST_F(AudioEmitterTest, OneShotHeardVolumeIsSourceTimesScaleTimesGroup) {
    for (const VolumeCase& c : kVolumeCases) {
        SCOPED_TRACE(c.Label);
        SilentBackend backend;
        AudioEmitter source(backend);
        source.SetVolume(c.SourceVolume);
        Route(source, c);
        source.PlayOneShot(_clip, c.Scale);
        ASSERT_EQ(backend.Plays().size(), 1u);
        EXPECT_NEAR(backend.Plays()[0].Volume, c.Heard, 1e-6f);
    }
}

TEST_F(AudioEmitterTest, PlayUsesSourceTimesGroupVolume) {
    for (const VolumeCase& c : kVolumeCases) {
        // Play takes no scale argument, so rows whose expected level includes one are passed over.
        // The exact comparison works because the table holds the literal 1.0f.
        if (c.Scale != 1.0f) {
            continue;
        }
        SCOPED_TRACE(c.Label);
        SilentBackend backend;
        AudioEmitter source(backend);
        source.SetVolume(c.SourceVolume);
        source.SetClip(_clip);
        Route(source, c);
        source.Play();
        ASSERT_EQ(backend.Plays().size(), 1u);
        EXPECT_NEAR(backend.Plays()[0].Volume, c.Heard, 1e-6f);
    }
}

TEST_F(AudioEmitterTest, PlayHonoursLoopButOneShotNeverLoops) {
    _source.SetClip(_clip);
    _source.SetLoop(true);
    _source.Play();
    _source.PlayOneShot(_clip, 1.0f);
    ASSERT_EQ(_backend.Plays().size(), 2u);
    EXPECT_TRUE(_backend.Plays()[0].Loop);
    EXPECT_FALSE(_backend.Plays()[1].Loop);
    AdvanceTo(10.0);
    EXPECT_TRUE(_source.IsPlaying()) << "the loop keeps sounding";
    EXPECT_FALSE(_backend.IsPlaying(_backend.Plays()[1].Voice)) << "the one-shot ended";
}

TEST_F(AudioEmitterTest, IsPlayingUntilOneShotEnds) {
    EXPECT_FALSE(_source.IsPlaying());
    // Starting at 2.0 rather than 0 shows that the end is counted from the play: 2.0 + 0.5 = 2.5.
    // At 2.4 it still sounds, and at exactly 2.5 it has ended.
    AdvanceTo(2.0);
    _source.PlayOneShot(_clip, 0.5f);
    EXPECT_DOUBLE_EQ(_backend.Plays()[0].GameTime, 2.0);
    AdvanceTo(2.4);
    EXPECT_TRUE(_source.IsPlaying());
    AdvanceTo(2.5);
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioEmitterTest, OneShotsOverlap) {
    const auto other = cliptest::MakeClip("item", 0.5);
    _source.PlayOneShot(_clip, 1.0f);
    _source.PlayOneShot(other, 1.0f);
    EXPECT_EQ(_backend.PlayingCount(), 2u);
}

TEST_F(AudioEmitterTest, PlayRestartsMainClipButLeavesOneShots) {
    _source.SetClip(_clip);
    _source.Play();
    _source.PlayOneShot(cliptest::MakeClip("item", 1.0), 1.0f);
    const auto firstMain = _backend.Plays()[0].Voice;
    _source.Play();
    EXPECT_FALSE(_backend.IsPlaying(firstMain));
    EXPECT_EQ(_backend.PlayingCount(), 2u);
}

TEST_F(AudioEmitterTest, StopEndsMainAndOneShots) {
    _source.SetClip(_clip);
    _source.SetLoop(true);
    _source.Play();
    _source.PlayOneShot(_clip, 1.0f);
    _source.Stop();
    EXPECT_FALSE(_source.IsPlaying());
    EXPECT_EQ(_backend.PlayingCount(), 0u);
}

TEST_F(AudioEmitterTest, WithoutClipNothingPlays) {
    _source.Play();
    _source.PlayOneShot(nullptr, 1.0f);
    EXPECT_TRUE(_backend.Plays().empty());
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioEmitterTest, VolumeChangeReachesSoundingLoop) {
    // The music toggle sets the music source's volume while the loop is playing.
    _source.SetClip(_clip);
    _source.SetLoop(true);
    _source.Play();
    const auto voice = _backend.Plays()[0].Voice;
    _source.SetVolume(0.0f);
    EXPECT_FLOAT_EQ(_backend.VoiceVolume(voice), 0.0f);
    _source.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(_backend.VoiceVolume(voice), 1.0f);
}

TEST_F(AudioEmitterTest, RefreshAppliesGroupChangeKeepingOneShotScale) {
    auto group = std::make_shared<MixerGroup>("Sfx", 1.0f);
    _source.SetOutputGroup(group);
    _source.PlayOneShot(cliptest::MakeClip("long", 5.0), 0.4f);
    const auto voice = _backend.Plays()[0].Voice;
    group->SetVolume(0.5f);
    // Expected is 1.0 source x 0.4 scale x 0.5 group = 0.2. A refresh that forgot the scale of the
    // one-shot would give 0.5.
    _source.RefreshVolume();
    EXPECT_FLOAT_EQ(_backend.VoiceVolume(voice), 0.2f);
}

TEST_F(AudioEmitterTest, DestroyingEmitterStopsItsVoices) {
    SilentBackend backend;
    {
        AudioEmitter source(backend);
        source.SetClip(_clip);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(_clip, 1.0f);
        ASSERT_EQ(backend.PlayingCount(), 2u);
    }
    EXPECT_EQ(backend.PlayingCount(), 0u);
}

TEST_F(AudioEmitterTest, VolumeIsClamped) {
    _source.SetVolume(4.0f);
    EXPECT_FLOAT_EQ(_source.Volume(), 1.0f);
    _source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(_source.Volume(), 0.0f);
}
