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
    EXPECT_EQ(frame.Size(), glm::ivec2(limit, 2)) << "as wide as the driver allows, the shape kept";
    EXPECT_NE(log.find("render: an off-screen frame of " + std::to_string(limit * 4) +
                       "x8 cannot be made (more than "
                       "the driver's limit of "),
              std::string::npos)
        << log;
    glClear(GL_COLOR_BUFFER_BIT);
    frame.Resolve();
    EXPECT_TRUE(frame.HasFrame());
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

}  // namespace
}  // namespace engine
