#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/LevelOfDetail.h"
#include "engine/render/MeshBatch.h"

using namespace engine;

namespace {

// A 60-degree camera at the origin looking down +Z onto a target 960 pixels tall: one metre
// 10 m away is 960 / (2 tan 30 * 10) = 83 pixels.
glm::mat4 CameraViewProjection() {
    return glm::perspectiveLH(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 100.0f) *
           glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

DrawItem Placed(Shape shape, glm::vec3 at, glm::vec3 size, int variant = 0) {
    DrawItem d;
    d.Mesh = {shape, variant};
    d.Instance = InstanceData::From(glm::scale(glm::translate(glm::mat4(1.0f), at), size), glm::vec4(1.0f), false);
    d.ComputeBounds();
    return d;
}

}  // namespace

TEST(LevelOfDetail, FewestSegmentsWithinTheTolerance) {
    // radius r in pixels: n segments stray r (1 - cos(pi / n)): 4 -> 0.293 r, 6 -> 0.134 r,
    // 8 -> 0.076 r, 12 -> 0.034 r.
    struct Case {
        float Radius, Tolerance;
        int Finest, Expected;
    };
    const Case cases[] = {
        {3.4f, 1.0f, 0, 4},  {3.5f, 1.0f, 0, 3},  {5.0f, 1.0f, 0, 3},  {7.4f, 1.0f, 0, 3},  {7.6f, 1.0f, 0, 2},
        {13.0f, 1.0f, 0, 2}, {13.3f, 1.0f, 0, 1}, {29.0f, 1.0f, 0, 1}, {30.0f, 1.0f, 0, 0}, {400.0f, 1.0f, 0, 0},
        {30.0f, 2.0f, 0, 1}, {14.0f, 2.0f, 0, 3}, {6.8f, 2.0f, 0, 4},  {7.0f, 2.0f, 2, 3},  {400.0f, 2.0f, 2, 2},
        {5.0f, 2.0f, 2, 4},  {0.0f, 1.0f, 0, 4},  {0.0f, 1.0f, 4, 4},
    };
    for (const Case& c : cases) {
        const LevelOfDetail lod(glm::mat4(1.0f), 100.0f, c.Tolerance, c.Finest);
        EXPECT_EQ(lod.ForRadius(c.Radius), c.Expected)
            << "radius " << c.Radius << " tolerance " << c.Tolerance << " finest " << c.Finest;
    }
}

TEST(LevelOfDetail, MeasuresPixelsUnderPerspectiveAndOrthographic) {
    const LevelOfDetail camera(CameraViewProjection(), 960.0f);
    EXPECT_NEAR(camera.PixelsPerUnit({0, 0, 10}), 960.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f), 0.01f);
    EXPECT_NEAR(camera.PixelsPerUnit({3, -2, 20}), camera.PixelsPerUnit({0, 0, 10}) / 2.0f, 0.01f);
    EXPECT_EQ(camera.PixelsPerUnit({0, 0, -5}), 0.0f);  // behind the eye
    // A light's square of 40 m over 2048 texels, seen from any turn: 51.2 texels a metre.
    const glm::mat4 light =
        glm::orthoLH(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f) *
        glm::lookAtLH(glm::vec3(0.0f), glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f)), glm::vec3(0, 0, 1));
    const LevelOfDetail shadow(light, 2048.0f);
    EXPECT_NEAR(shadow.PixelsPerUnit({5, 0, -7}), 51.2f, 0.01f);
    EXPECT_NEAR(shadow.PixelsPerUnit({-9, 3, 2}), 51.2f, 0.01f);
}

TEST(LevelOfDetail, ChoosesBySizeOnScreen) {
    const LevelOfDetail lod(CameraViewProjection(), 960.0f);
    const glm::vec3 small(0.1f), big(1.0f);
    // About 83 pixels a metre at 10 m: a 1 m sphere has a 41 px radius, a 10 cm one 4 px.
    EXPECT_EQ(lod.Choose(Placed(Shape::Sphere, {0, 0, 10}, big)).Detail, 0);
    EXPECT_EQ(lod.Choose(Placed(Shape::Sphere, {0, 0, 10}, small)).Detail, 3);
    EXPECT_EQ(lod.Choose(Placed(Shape::Sphere, {0, 0, 40}, big)).Detail, 2);
    // Farther never gets finer.
    int last = 0;
    for (float z = 1.0f; z < 90.0f; z *= 1.3f) {
        const int detail = lod.Choose(Placed(Shape::Cylinder, {0, 1, z}, glm::vec3(0.5f))).Detail;
        EXPECT_GE(detail, last) << "at " << z;
        last = detail;
    }
    EXPECT_EQ(last, MeshKey::Details - 1);
    // A long thin capsule is judged by its width, not its length; a box has one mesh.
    const DrawItem arm = Placed(Shape::Capsule, {0, 0, 10}, {0.1f, 3.0f, 0.1f}, 600);
    EXPECT_EQ(lod.Choose(arm), (MeshKey{Shape::Capsule, 600, 3}));
    EXPECT_EQ(lod.Choose(Placed(Shape::Box, {0, 0, 40}, small)), (MeshKey{Shape::Box, 0, 0}));
    // Twice the pixels: the same sphere at least as fine.
    const LevelOfDetail sharp(CameraViewProjection(), 1920.0f);
    EXPECT_LT(sharp.Choose(Placed(Shape::Sphere, {0, 0, 40}, big)).Detail, 2);
}

TEST(LevelOfDetail, BatchesSplitByDetailAndShadowsStayCoarse) {
    // Tag = the item's index, so each instance can be traced back to its item.
    std::vector<DrawItem> items = {
        Placed(Shape::Sphere, {0, 0, 3}, glm::vec3(1.0f)), Placed(Shape::Sphere, {0, 0, 60}, glm::vec3(0.3f)),
        Placed(Shape::Sphere, {1, 0, 3}, glm::vec3(1.0f)), Placed(Shape::Box, {0, 0, 60}, glm::vec3(0.3f))};
    for (std::size_t i = 0; i < items.size(); ++i) items[i].Instance.Colour = glm::vec4(static_cast<float>(i));
    const LevelOfDetail lod(CameraViewProjection(), 960.0f);
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    MeshBatcher::ForColour(items, instances, batches, nullptr, nullptr, &lod);
    ASSERT_EQ(batches.size(), 3u);  // the box, the near spheres, the far sphere
    ASSERT_EQ(instances.size(), items.size());
    for (const MeshBatch& b : batches)
        for (int i = b.First; i < b.First + b.Count; ++i)
            EXPECT_EQ(lod.Choose(items[static_cast<int>(instances[i].Colour.x)]), b.Mesh);

    // The light: even the big near spheres are drawn no finer than the coarse level.
    const LevelOfDetail light(glm::orthoLH(-20.0f, 20.0f, -20.0f, 20.0f, -100.0f, 100.0f), 2048.0f, 2.0f,
                              MeshKey::CoarseDetail);
    MeshBatcher::ForShadow(items, instances, batches, nullptr, nullptr, &light);
    ASSERT_EQ(instances.size(), items.size());
    for (const MeshBatch& b : batches) EXPECT_GE(b.Mesh.Detail, b.Mesh.Round() ? MeshKey::CoarseDetail : 0);
}
