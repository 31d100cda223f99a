/*
 * Tests NavFootprint::FromBox, which turns a box into its outline on the ground plane and its
 * lowest and highest y. The cases are a box turned only about the vertical, a tilted one and a
 * mirrored one. SignedArea checks size and winding at once, since a clockwise outline would come
 * out negative.
 */
#include "NavPathChecks.h"

#include "engine/nav/NavFootprint.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Shoelace formula, with world z as the second coordinate. The unit square (0,0), (1,0), (1,1),
// (0,1) gives +1; an empty list gives 0.
float SignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

TEST(NavFootprintTest, YawedBoxGivesItsFourGroundCornersCounterClockwise) {
    const float yaws[] = {0.0f, 30.0f, -75.0f, 90.0f};
    for (float yaw : yaws) {
        const NavFootprint footprint = NavFootprint::FromBox(NavBox::Yawed({2, 1, -3}, {1.5f, 1, 0.5f}, yaw));
        ASSERT_EQ(footprint.Points.size(), 4u) << yaw;
        // Half extents 1.5 and 0.5 make a 3 m x 1 m outline, so the area is 3 at any yaw.
        EXPECT_NEAR(SignedArea(footprint.Points), 3.0f, 1e-3f) << yaw;
        EXPECT_NEAR(footprint.MinY, 0.0f, 1e-5f);
        EXPECT_NEAR(footprint.MaxY, 2.0f, 1e-5f);
        for (const glm::vec2& expected : test::YawedRectangle({2, 1, -3}, {1.5f, 1, 0.5f}, yaw)) {
            // The outline may start at any corner, so each expected corner is compared with its
            // nearest point, not by index.
            float nearest = 1e9f;
            for (const glm::vec2& point : footprint.Points) nearest = std::min(nearest, glm::distance(point, expected));
            EXPECT_LT(nearest, 1e-4f) << yaw;
        }
    }
}

TEST(NavFootprintTest, TiltedBoxCoversEveryProjectedCorner) {
    // Tipped about two horizontal axes: the outline becomes a hexagon.
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    transform = glm::rotate(transform, glm::radians(25.0f), glm::vec3(0, 1, 0));
    transform = glm::rotate(transform, glm::radians(40.0f), glm::vec3(1, 0, 0));
    transform = glm::rotate(transform, glm::radians(30.0f), glm::vec3(0, 0, 1));
    const NavBox box = NavBox::FromTransform(transform, {1, 0.5f, 0.7f});
    const NavFootprint footprint = NavFootprint::FromBox(box);
    EXPECT_EQ(footprint.Points.size(), 6u);
    EXPECT_GT(SignedArea(footprint.Points), 0.0f);
    float minY = 1e9f;
    float maxY = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5 is binary 101, giving (1, -0.5,
        // 0.7).
        const glm::vec4 local((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.7f : -0.7f, 1);
        const glm::vec4 world = transform * local;
        EXPECT_LT(test::DistanceToPolygon({world.x, world.z}, footprint.Points), 1e-4f) << corner;
        minY = std::min(minY, world.y);
        maxY = std::max(maxY, world.y);
    }
    EXPECT_NEAR(footprint.MinY, minY, 1e-5f);
    EXPECT_NEAR(footprint.MaxY, maxY, 1e-5f);
}

TEST(NavFootprintTest, MirroringTransformStillGivesCounterClockwise) {
    // Scaling x by -1 reverses the order of the corners, so the winding must be put right. The 4 m
    // x 2 m outline must still give +8.
    const NavBox box = NavBox::FromTransform(glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)), {2, 1, 1});
    const NavFootprint footprint = NavFootprint::FromBox(box);
    ASSERT_EQ(footprint.Points.size(), 4u);
    EXPECT_NEAR(SignedArea(footprint.Points), 8.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
