#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMeshBuilder.h"

namespace engine {
namespace {

struct ShapeCase {
    const char* Name;
    MeshKey Key;
    glm::vec3 ExpectedMin;
    glm::vec3 ExpectedMax;
};

// Six segments around put corners on +-X but none on +-Z: the outline reaches
// 0.5 sin(60 degrees) there, within the facets' own error of the circle.
const glm::vec3 Hexagon{0.5f, 0.5f, 0.4330127f};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FillsTheUnitBoxExactly) {
    const MeshData m = PrimitiveMeshBuilder::Build(GetParam().Key);
    ASSERT_FALSE(m.Vertices.empty());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.Vertices) {
        lo = glm::min(lo, v.Position);
        hi = glm::max(hi, v.Position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], GetParam().ExpectedMin[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(hi[i], GetParam().ExpectedMax[i], 1e-4f) << "axis " << i;
    }
}

TEST_P(PrimitiveMeshTest, IndicesFormTrianglesOfExistingVertices) {
    const MeshData m = PrimitiveMeshBuilder::Build(GetParam().Key);
    ASSERT_EQ(m.Indices.size() % 3, 0u);
    ASSERT_GT(m.Indices.size(), 0u);
    for (auto i : m.Indices) ASSERT_LT(i, m.Vertices.size());
}

// A triangle with two corners in one place (the grid's rows at a pole, a cone's tip)
// covers no pixel but still costs its vertices and its setup.
TEST_P(PrimitiveMeshTest, NoTriangleIsASliver) {
    const MeshData m = PrimitiveMeshBuilder::Build(GetParam().Key);
    for (std::size_t t = 0; t < m.Indices.size(); t += 3) {
        const glm::vec3 a = m.Vertices[m.Indices[t]].Position;
        const glm::vec3 b = m.Vertices[m.Indices[t + 1]].Position;
        const glm::vec3 c = m.Vertices[m.Indices[t + 2]].Position;
        EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-6f) << "triangle " << t / 3;
    }
}

TEST_P(PrimitiveMeshTest, NormalsAreUnitAndPointOutwards) {
    const MeshData m = PrimitiveMeshBuilder::Build(GetParam().Key);
    for (const auto& v : m.Vertices) {
        ASSERT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
        // Every shape is convex around its centre, so no normal may face it.
        if (glm::length(v.Position) > 1e-4f) {
            EXPECT_GE(glm::dot(v.Normal, v.Position), -1e-4f);
        }
    }
}

// Back-face culling keeps the faces whose winding says "outwards"; a flipped triangle
// would vanish from the screen.
TEST_P(PrimitiveMeshTest, EveryTriangleWindsOutwards) {
    const MeshData m = PrimitiveMeshBuilder::Build(GetParam().Key);
    int checked = 0;
    for (std::size_t t = 0; t < m.Indices.size(); t += 3) {
        const glm::vec3 a = m.Vertices[m.Indices[t]].Position;
        const glm::vec3 b = m.Vertices[m.Indices[t + 1]].Position;
        const glm::vec3 c = m.Vertices[m.Indices[t + 2]].Position;
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        const glm::vec3 outward = GetParam().Key.ShapeKind == Shape::Plane ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << t / 3;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(ShapeCase{"Box", {Shape::Box, 0}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"Sphere", {Shape::Sphere, 0}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"Cylinder", {Shape::Cylinder, 0}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"Cone", {Shape::Cone, 0}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"Plane", {Shape::Plane, 0}, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      ShapeCase{"CapsuleRound", {Shape::Capsule, 20}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"CapsuleTall", {Shape::Capsule, 60}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"CoarseSphere", {Shape::Sphere, 0, 2}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"CoarseCylinder", {Shape::Cylinder, 0, 2}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"CoarseCone", {Shape::Cone, 0, 2}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"CoarseCapsule", {Shape::Capsule, 40, 2}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"TinySphere", {Shape::Sphere, 0, 3}, -Hexagon, Hexagon},
                      ShapeCase{"TinyCylinder", {Shape::Cylinder, 0, 3}, -Hexagon, Hexagon},
                      ShapeCase{"TinyCone", {Shape::Cone, 0, 3}, -Hexagon, Hexagon},
                      ShapeCase{"TinyCapsule", {Shape::Capsule, 60, 3}, -Hexagon, Hexagon},
                      ShapeCase{"SquareSphere", {Shape::Sphere, 0, 4}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"SquareCylinder", {Shape::Cylinder, 0, 4}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"SquareCone", {Shape::Cone, 0, 4}, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{"SquareCapsule", {Shape::Capsule, 60, 4}, glm::vec3(-0.5f), glm::vec3(0.5f)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Scaled to its full size a capsule's caps are half-spheres: every cap vertex lies at the
// radius from its cap centre.
TEST(CapsuleMesh, CapsStayRoundAtFullSize) {
    const float ratio = 3.0f;
    const MeshData m = PrimitiveMeshBuilder::Capsule(ratio);
    const float half = (ratio - 1.0f) * 0.5f;
    int capVertices = 0;
    for (const auto& v : m.Vertices) {
        const glm::vec3 p{v.Position.x, v.Position.y * ratio, v.Position.z};
        if (std::abs(p.y) < half - 1e-4f) continue;  // the straight band
        const glm::vec3 centre{0.0f, p.y > 0 ? half : -half, 0.0f};
        EXPECT_NEAR(glm::length(p - centre), 0.5f, 1e-4f);
        ++capVertices;
    }
    EXPECT_GT(capVertices, 20);
}

TEST(MeshDetail, EachLevelHasFewerVerticesForRoundShapesOnly) {
    for (Shape s : {Shape::Sphere, Shape::Cylinder, Shape::Cone, Shape::Capsule})
        for (int d = 1; d < MeshKey::Details; ++d)
            EXPECT_LT(PrimitiveMeshBuilder::Build({s, 40, d}).Vertices.size(),
                      PrimitiveMeshBuilder::Build({s, 40, d - 1}).Vertices.size() * 9 / 10)
                << ShapeName(s) << " level " << d;
    // The grid's pole rows make no triangles: a sphere of 16 segments and 10 rings keeps
    // 16 x 8 quads of two triangles and one triangle per segment at each pole.
    EXPECT_EQ(PrimitiveMeshBuilder::Sphere(16, 10).Indices.size(), 3u * (16 * 8 * 2 + 2 * 16));
    // The coarse level is the one the shadow map always used: eight segments around.
    EXPECT_EQ(PrimitiveMeshBuilder::Build({Shape::Cylinder, 0, MeshKey::CoarseDetail}).Indices.size(),
              PrimitiveMeshBuilder::Cylinder(8).Indices.size());
    for (Shape s : {Shape::Box, Shape::Plane}) {
        EXPECT_EQ((MeshKey{s, 0, 0}.WithDetail(3).Detail), 0) << ShapeName(s);
        EXPECT_EQ((MeshKey{s, 0, 0}.AsCoarse()), (MeshKey{s, 0, 0})) << ShapeName(s);
    }
}

TEST(ConeMesh, SideNormalsLeanUpByTheSlope) {
    const MeshData m = PrimitiveMeshBuilder::Cone();
    // Radius 0.5 over height 1: the side normal's rise is 0.5 / sqrt(1.25).
    int side = 0;
    for (const auto& v : m.Vertices) {
        if (std::abs(v.Normal.y + 1.0f) < 1e-4f) continue;  // the base
        EXPECT_NEAR(v.Normal.y, 0.5f / std::sqrt(1.25f), 1e-4f);
        ++side;
    }
    EXPECT_GT(side, 0);
}

}  // namespace
}  // namespace engine
