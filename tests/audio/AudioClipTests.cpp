/*
 * Checks that AudioClip counts frames, reads float and 16-bit samples on one scale, and refuses
 * bad layouts in its constructor with a message naming the clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using engine::SampleFormat;

TEST(AudioClip, FloatStereoReportsFramesAndDuration) {
    // One frame holds a value for each channel, so SampleRate * 2 values in stereo are SampleRate
    // frames, or one second.
    const AudioClip clip("stereo", 2, std::vector<float>(AudioClip::SampleRate * 2, 0.25f));
    EXPECT_EQ(clip.Name(), "stereo");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.Format(), SampleFormat::Float32);
    EXPECT_EQ(clip.FrameCount(), static_cast<std::size_t>(AudioClip::SampleRate));
    EXPECT_DOUBLE_EQ(clip.Duration(), 1.0);
    EXPECT_TRUE(clip.Int16Samples().empty());
}

TEST(AudioClip, Int16MonoScalesToUnitRange) {
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1, but 32767 stays just
    // under 1, hence the tolerance on that one.
    const AudioClip clip("mono", 1, std::vector<std::int16_t>{0, 16384, -32768, 32767});
    EXPECT_EQ(clip.Format(), SampleFormat::Int16);
    EXPECT_EQ(clip.FrameCount(), 4u);
    EXPECT_TRUE(clip.FloatSamples().empty());
    EXPECT_FLOAT_EQ(clip.SampleAt(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(2, 0), -1.0f);
    EXPECT_NEAR(clip.SampleAt(3, 0), 1.0f, 1e-4f);
}

// Arguments are frame, then channel: (1, 1) is value 1 * 2 + 1 = 3 of the list. Four values make
// two frames, so frame 2 is one past the end.
TEST(AudioClip, SampleAtReadsInterleavedChannels) {
    const AudioClip clip("lr", 2, std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f});
    EXPECT_FLOAT_EQ(clip.SampleAt(1, 0), 0.2f);
    EXPECT_FLOAT_EQ(clip.SampleAt(1, 1), -0.2f);
    EXPECT_THROW(clip.SampleAt(2, 0), std::out_of_range);
}

struct BadClipCase {
    const char* Label;
    int Channels;
    std::vector<float> Samples;
    const char* MessagePart;
};

TEST(AudioClip, RejectsBadLayoutNamingTheClip) {
    // Three values over two channels leave half a frame. The NaN sits second so that the message
    // has to give its index, 1.
    const std::vector<BadClipCase> cases = {
        {"no channels", 0, {0.0f}, "channels must be 1 or 2"},
        {"three channels", 3, {0.0f, 0.0f, 0.0f}, "channels must be 1 or 2"},
        {"half a stereo frame", 2, {0.0f, 0.0f, 0.0f}, "whole number"},
        {"not a number", 1, {0.0f, std::numeric_limits<float>::quiet_NaN()}, "sample 1 is not a finite"},
        {"infinite", 1, {std::numeric_limits<float>::infinity()}, "sample 0 is not a finite"},
    };
    for (const BadClipCase& bad : cases) {
        SCOPED_TRACE(bad.Label);
        try {
            AudioClip clip("broken_clip", bad.Channels, bad.Samples);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "accepted a bad clip";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("broken_clip"), std::string::npos) << message;
            EXPECT_NE(message.find(bad.MessagePart), std::string::npos) << message;
        }
    }
}

TEST(AudioClip, Int16RejectsOddStereoCount) {
    // The 16-bit constructor has to check the layout too: three values are one and a half stereo
    // frames.
    EXPECT_THROW(AudioClip("odd", 2, std::vector<std::int16_t>{1, 2, 3}), std::invalid_argument);
}
