// Trigger overlaps are judged on the shapes' exact geometry: a yes where they penetrate, a no
// where only their bounds meet or they just miss each other.
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/OverlapWorld.h"

namespace {

using engine::ColliderShape;

struct OverlapCase {
    // Becomes the suffix of the test's name, so it must be unique and without spaces.
    std::string Name;
    ColliderShape Trigger;  // static, at the origin
    ColliderShape Body;
    glm::vec3 At;  // where the body's volume stands
    // Has a default, but Overlap comes after it in the positional lists, so the cases spell out
    // Upright as well.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool Overlap;
};

class OverlapShapes : public ::testing::TestWithParam<OverlapCase> {};

engine::Pose At(const glm::vec3& position, const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return {position, rotation};
}

// The body is added far away and then moved, so a pair can come only from the new pose. Moving it
// off again checks that detection does not hold on to an earlier result.
TEST_P(OverlapShapes, PenetrationOnlyWhereTheShapesThemselvesMeet) {
    const OverlapCase& c = GetParam();
    engine::OverlapWorld world;
    world.Add(c.Trigger, At(glm::vec3(0.0f)), {1, 0, true, 0});
    const int body = world.Add(c.Body, At(glm::vec3(50.0f)), {2, 0, false, 7});
    EXPECT_TRUE(world.Detect().empty()) << "far apart";
    world.SetPose(body, At(c.At, c.Turn));
    const auto pairs = world.Detect();
    if (c.Overlap) {
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs.front(), engine::OverlapWorld::KeyPair(1, 2));
    } else {
        EXPECT_TRUE(pairs.empty());
    }
    world.SetPose(body, At(glm::vec3(0.0f, 50.0f, 0.0f)));
    EXPECT_TRUE(world.Detect().empty()) << "moved away again";
}

// The size is the full edge length, so the faces lie at 0.5 and two cubes meet at a distance of
// exactly 1.
const ColliderShape Cube = ColliderShape::Box(glm::vec3(1.0f));
const glm::quat Upright(1.0f, 0.0f, 0.0f, 0.0f);
// Turns a capsule from standing along Y to lying along X.
const glm::quat Tipped = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

INSTANTIATE_TEST_SUITE_P(
    Table, OverlapShapes,
    ::testing::Values(
        OverlapCase{"BoxesSharingACentimetre", Cube, Cube, {0.99f, 0, 0}, Upright, true},
        OverlapCase{"BoxesACentimetreApart", Cube, Cube, {1.01f, 0, 0}, Upright, false},
        // The corners are square, not rounded off.
        OverlapCase{"BoxesCornerInCorner", Cube, Cube, {0.98f, 0.98f, 0.98f}, Upright, true},
        OverlapCase{"ThinBoxOnTheFace", Cube, ColliderShape::Box({0.5f, 0.02f, 0.5f}), {0, 0.505f, 0}, Upright, true},
        OverlapCase{"SphereInside", Cube, ColliderShape::Sphere(0.1f), {0.1f, 0.1f, 0.1f}, Upright, true},
        OverlapCase{"SphereOnTheFace", Cube, ColliderShape::Sphere(0.5f), {0.95f, 0, 0}, Upright, true},
        OverlapCase{"SphereOffTheFace", Cube, ColliderShape::Sphere(0.5f), {1.05f, 0, 0}, Upright, false},
        // Bounds meet, the sphere misses the corner by about 2 cm.
        OverlapCase{"SphereBesideTheEdge", Cube, ColliderShape::Sphere(0.4f), {0.8f, 0.8f, 0}, Upright, false},
        OverlapCase{"CapsuleBesideTheFace", Cube, ColliderShape::Capsule(0.3f, 2.0f), {0.85f, 0, 0}, Upright, false},
        OverlapCase{"CapsuleIntoTheFace", Cube, ColliderShape::Capsule(0.3f, 2.0f), {0.75f, 0, 0}, Upright, true},
        // Lying along X, the capsule's cap reaches 0.75 from its centre.
        OverlapCase{"LyingCapsuleCapIn", Cube, ColliderShape::Capsule(0.3f, 1.5f), {1.2f, 0, 0}, Tipped, true},
        OverlapCase{"LyingCapsuleCapOut", Cube, ColliderShape::Capsule(0.3f, 1.5f), {1.3f, 0, 0}, Tipped, false},
        OverlapCase{"CapsulesSideBySide",
                    ColliderShape::Capsule(0.3f, 1.6f),
                    ColliderShape::Capsule(0.3f, 1.6f),
                    {0.55f, 0, 0},
                    Upright,
                    true},
        OverlapCase{"CapsulesApart",
                    ColliderShape::Capsule(0.3f, 1.6f),
                    ColliderShape::Capsule(0.3f, 1.6f),
                    {0.65f, 0, 0},
                    Upright,
                    false},
        OverlapCase{"SpheresApart",
                    ColliderShape::Sphere(0.5f),
                    ColliderShape::Sphere(0.5f),
                    {0.71f, 0.71f, 0},
                    Upright,
                    false}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
