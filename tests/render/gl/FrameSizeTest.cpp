/*
 * Checks what an off-screen frame does when the driver cannot give exactly the size or sample
 * count asked for. Both tests switch the log on, capture stderr around Begin, and compare what the
 * frame reports with what was logged. The expected values come from the running driver, so the
 * tests need the GL context that the fixture opens.
 */
#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/FrameTarget.h"

namespace engine {
namespace {

using FrameSizeTest = RenderFixture;

TEST_F(FrameSizeTest, ASizeTheDriverCannotMakeFallsBackToTheLargestOfTheSameShapeWithALogLine) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    ASSERT_GT(limit, 0);
    FrameTarget frame(4);
    Log::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    frame.Begin({limit * 4, 8});
    const std::string log = ::testing::internal::GetCapturedStderr();
    Log::SetEnabled(false);
    // With a limit of 16384 the request is 65536x8: both sides divided by 4 give 16384x2.
    EXPECT_EQ(frame.Size(), glm::ivec2(limit, 2)) << "as wide as the driver allows, the shape kept";
    EXPECT_NE(log.find("render: an off-screen frame of " + std::to_string(limit * 4) +
                       "x8 cannot be made (more than "
                       "the driver's limit of "),
              std::string::npos)
        << log;
    glClear(GL_COLOR_BUFFER_BIT);
    frame.Resolve();
    EXPECT_TRUE(frame.HasFrame());
    // A GL error stays pending until it is read, so one left by the refused size, the clear or the
    // resolve would show here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Log::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    frame.Begin({limit * 4, 8});
    const std::string again = ::testing::internal::GetCapturedStderr();
    Log::SetEnabled(false);
    EXPECT_EQ(frame.Size(), glm::ivec2(limit, 2));
    EXPECT_EQ(again.find("render:"), std::string::npos) << "the same request is not tried again every frame";
    frame.Begin({64, 32});
    EXPECT_EQ(frame.Size(), glm::ivec2(64, 32)) << "a size that works is used as it is";
}

// A driver may make more samples than asked (software GL makes 4 of 2): the frame says
// how many it has, and a log line says so once, not at every resize.
TEST_F(FrameSizeTest, TheSamplesTheDriverMakesAreReportedAndARoundedCountIsLoggedOnce) {
    FrameTarget frame(2);
    Log::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    frame.Begin({64, 32});
    frame.Begin({80, 40});
    const std::string log = ::testing::internal::GetCapturedStderr();
    Log::SetEnabled(false);
    const int made = frame.DrawnSamples();
    EXPECT_GE(made, 2);
    const std::string line = "render: 2 samples per pixel asked for, the driver makes " + std::to_string(made);
    if (made == 2) {
        EXPECT_EQ(log.find("samples per pixel"), std::string::npos) << log;
    } else {
        // If the line is missing, npos + 1 wraps to 0 and the second search finds nothing either,
        // so only the first check fails.
        const auto first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged again at the new size: " << log;
    }
    EXPECT_EQ(FrameTarget(0).DrawnSamples(), 0);
}

}  // namespace
}  // namespace engine
