/*
 * Checks the backend that makes no sound but logs each accepted play and tracks its voices against
 * a clock given by the caller. The log and the voices are separate: clearing the log leaves voices
 * running, and stopping voices or changing their volume leaves the log as it was. One-shots run
 * out when Update moves the clock far enough; loops go on until stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestClips.h"
#include "engine/audio/SilentBackend.h"

using engine::NoVoice;
using engine::PlayRequest;
using engine::SilentBackend;

TEST(SilentBackend, RecordsEveryPlayInOrder) {
    SilentBackend backend;
    const auto coin = cliptest::MakeClip("coin", 0.5);
    const auto music = cliptest::MakeClip("music", 2.0);
    // The request holds clip, volume, loop flag and game time; the backend logs that time as
    // given, without an Update.
    const auto first = backend.Play(PlayRequest{coin, 0.3f, false, 1.25});
    const auto second = backend.Play(PlayRequest{music, 0.7f, true, 2.5});
    ASSERT_EQ(backend.Plays().size(), 2u);
    EXPECT_EQ(backend.Plays()[0].ClipName, "coin");
    EXPECT_FLOAT_EQ(backend.Plays()[0].Volume, 0.3f);
    EXPECT_FALSE(backend.Plays()[0].Loop);
    EXPECT_DOUBLE_EQ(backend.Plays()[0].GameTime, 1.25);
    EXPECT_EQ(backend.Plays()[0].Voice, first);
    EXPECT_EQ(backend.Plays()[1].ClipName, "music");
    EXPECT_TRUE(backend.Plays()[1].Loop);
    EXPECT_EQ(backend.Plays()[1].Voice, second);
    EXPECT_NE(first, second);
    backend.ClearPlays();
    EXPECT_TRUE(backend.Plays().empty());
    EXPECT_TRUE(backend.IsPlaying(first));
}

TEST(SilentBackend, IgnoresMissingOrEmptyClip) {
    SilentBackend backend;
    EXPECT_EQ(backend.Play(PlayRequest{nullptr, 1.0f, false, 0.0}), NoVoice);
    // A clip of zero length is treated like a missing one: it gets no voice and no log entry.
    EXPECT_EQ(backend.Play(PlayRequest{cliptest::MakeClip("empty", 0.0), 1.0f, false, 0.0}), NoVoice);
    EXPECT_TRUE(backend.Plays().empty());
    EXPECT_FALSE(backend.IsPlaying(NoVoice));
}

TEST(SilentBackend, OneShotEndsWhenClockPassesItsLengthLoopDoesNot) {
    SilentBackend backend;
    const auto clip = cliptest::MakeClip("blip", 0.5);
    const auto once = backend.Play(PlayRequest{clip, 1.0f, false, 1.0});
    const auto looped = backend.Play(PlayRequest{clip, 1.0f, true, 1.0});
    backend.Update(1.49);
    EXPECT_TRUE(backend.IsPlaying(once));
    // Started at 1.0 with length 0.5, it ends at exactly 1.5, so the end point itself no longer
    // counts as playing.
    backend.Update(1.5);
    EXPECT_FALSE(backend.IsPlaying(once));
    backend.Update(100.0);
    EXPECT_TRUE(backend.IsPlaying(looped));
    EXPECT_EQ(backend.PlayingCount(), 1u);
}

TEST(SilentBackend, StopAndStopAllEndVoices) {
    SilentBackend backend;
    const auto clip = cliptest::MakeClip("loop", 1.0);
    const auto a = backend.Play(PlayRequest{clip, 1.0f, true, 0.0});
    // Same clip, own voice: stopping one must leave the other running.
    const auto b = backend.Play(PlayRequest{clip, 1.0f, true, 0.0});
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(b));
    EXPECT_EQ(backend.Plays().size(), 2u) << "stopping must not erase the log";
}

TEST(SilentBackend, VoiceVolumeFollowsChangesAndClamps) {
    SilentBackend backend;
    // Asked for 1.5 and logged as 1.0, so the log holds the clamped level.
    const auto voice = backend.Play(PlayRequest{cliptest::MakeClip("music", 1.0), 1.5f, true, 0.0});
    EXPECT_FLOAT_EQ(backend.Plays()[0].Volume, 1.0f);
    backend.SetVoiceVolume(voice, 0.25f);
    EXPECT_FLOAT_EQ(backend.VoiceVolume(voice), 0.25f);
    backend.SetVoiceVolume(voice, -3.0f);
    EXPECT_FLOAT_EQ(backend.VoiceVolume(voice), 0.0f);
    EXPECT_FLOAT_EQ(backend.Plays()[0].Volume, 1.0f) << "the log keeps the starting level";
}
