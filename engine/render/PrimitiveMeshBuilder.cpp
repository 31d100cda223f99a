#include "engine/render/PrimitiveMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float Pi = glm::pi<float>();

// `right` and `up` are the face's axes as someone outside sees it in our left-handed
// world, so pictures read the right way round; the outward normal is then up x right.
void AddQuad(MeshData& m, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
    const glm::vec3 n = glm::normalize(glm::cross(up, right));
    const auto base = static_cast<std::uint32_t>(m.Vertices.size());
    m.Vertices.push_back({centre - right - up, n, {0, 0}});
    m.Vertices.push_back({centre + right - up, n, {1, 0}});
    m.Vertices.push_back({centre + right + up, n, {1, 1}});
    m.Vertices.push_back({centre - right + up, n, {0, 1}});
    m.Indices.insert(m.Indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Appends the triangle unless two of its corners coincide (a pole's row of the grid, a
// cone's tip): such a sliver covers no pixel, yet software GL shades and sets it up all
// the same.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3& pa = m.Vertices[a].Position;
    const glm::vec3& pb = m.Vertices[b].Position;
    const glm::vec3& pc = m.Vertices[c].Position;
    const auto same = [](const glm::vec3& p, const glm::vec3& q) {
        const glm::vec3 d = p - q;
        return glm::dot(d, d) < 1e-10f;  // sin(pi) is not quite 0 in floats
    };
    if (same(pa, pb) || same(pb, pc) || same(pc, pa)) return;
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// A grid of (rows + 1) x (columns + 1) vertices from `vertex(row, column)`, joined into
// triangles whose winding faces outwards when rows run top to bottom and columns run
// around +Y counter-clockwise seen from above in a right-handed reading.
template <class Fn>
void AddGrid(MeshData& m, int rows, int columns, Fn vertex) {
    const auto base = static_cast<std::uint32_t>(m.Vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) m.Vertices.push_back(vertex(r, c));
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = base + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
            AddTriangle(m, a, d, b);
            AddTriangle(m, b, d, e);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& m, float y, float facing, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.Vertices.size());
    const glm::vec3 n{0, facing, 0};
    m.Vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(a) * 0.5f, z = std::sin(a) * 0.5f;
        m.Vertices.push_back({{x, y, z}, n, {x + 0.5f, z + 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + i, b = a + 1;
        // Angle grows from +X towards +Z; seen from above (+Y) in a right-handed reading
        // that is clockwise, so the upward disc takes (centre, b, a).
        if (facing > 0)
            m.Indices.insert(m.Indices.end(), {centre, b, a});
        else
            m.Indices.insert(m.Indices.end(), {centre, a, b});
    }
}

glm::vec3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

}  // namespace

MeshData PrimitiveMeshBuilder::Build(const MeshKey& key) {
    const int segments = MeshKey::Segments(key.Detail);
    // Rings from pole to pole (a sphere) and per cap (a capsule) thin out with the segments.
    static constexpr int sphereRings[MeshKey::Details] = {10, 8, 6, 4, 2};
    static constexpr int capRings[MeshKey::Details] = {3, 2, 2, 1, 1};
    const int detail = std::clamp(key.Detail, 0, MeshKey::Details - 1);
    switch (key.ShapeKind) {
        case Shape::Box: return Box();
        case Shape::Plane: return Plane();
        case Shape::Sphere: return Sphere(segments, sphereRings[detail]);
        case Shape::Cylinder: return Cylinder(segments);
        case Shape::Cone: return Cone(segments);
        case Shape::Capsule: return Capsule(key.CapsuleRatio(), segments, capRings[detail]);
    }
    return Box();
}

MeshData PrimitiveMeshBuilder::Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddQuad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddQuad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    AddQuad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    AddQuad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    AddQuad(m, {0, -h, 0}, {-h, 0, 0}, {0, 0, h});
    return m;
}

MeshData PrimitiveMeshBuilder::Plane() {
    MeshData m;
    AddQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    return m;
}

MeshData PrimitiveMeshBuilder::Sphere(int segments, int rings) {
    MeshData m;
    AddGrid(m, rings, segments, [&](int r, int c) {
        const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
        const float a = -2.0f * Pi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
        return MeshVertex{n * 0.5f,
                          n,
                          {static_cast<float>(c) / static_cast<float>(segments),
                           1.0f - static_cast<float>(r) / static_cast<float>(rings)}};
    });
    return m;
}

MeshData PrimitiveMeshBuilder::Cylinder(int segments) {
    MeshData m;
    AddGrid(m, 1, segments, [&](int r, int c) {
        const float a = -2.0f * Pi * static_cast<float>(c) / static_cast<float>(segments);
        const float y = r == 0 ? 0.5f : -0.5f;
        return MeshVertex{Around(a, 0.5f, y),
                          Around(a, 1.0f, 0.0f),
                          {static_cast<float>(c) / static_cast<float>(segments), y + 0.5f}};
    });
    AddDisc(m, 0.5f, 1.0f, segments);
    AddDisc(m, -0.5f, -1.0f, segments);
    return m;
}

MeshData PrimitiveMeshBuilder::Cone(int segments) {
    MeshData m;
    // The side leans by atan(0.5 / 1): its normals tilt up by that much.
    const float slope = 0.5f;
    const float ny = slope / std::sqrt(1.0f + slope * slope);
    const float nr = 1.0f / std::sqrt(1.0f + slope * slope);
    AddGrid(m, 1, segments, [&](int r, int c) {
        const float a = -2.0f * Pi * (static_cast<float>(c) + (r == 0 ? 0.5f : 0.0f)) / static_cast<float>(segments);
        const float radius = r == 0 ? 0.0f : 0.5f;
        const float y = r == 0 ? 0.5f : -0.5f;
        glm::vec3 n = Around(a, nr, ny);
        return MeshVertex{Around(a, radius, y), n, {static_cast<float>(c) / static_cast<float>(segments), y + 0.5f}};
    });
    AddDisc(m, -0.5f, -1.0f, segments);
    return m;
}

MeshData PrimitiveMeshBuilder::Capsule(float ratio, int segments, int capRings) {
    MeshData m;
    const float height = std::max(ratio, 1.0f);
    const float half = (height - 1.0f) * 0.5f;  // half the straight part
    const int rows = capRings * 2 + 1;          // top cap, the straight band, bottom cap
    AddGrid(m, rows, segments, [&](int r, int c) {
        // Polar angle of this row on a unit sphere split at the equator.
        const bool top = r <= capRings;
        const int cr = top ? r : r - 1;
        const float polar = Pi * static_cast<float>(cr) / static_cast<float>(capRings * 2);
        const float a = -2.0f * Pi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
        glm::vec3 p = n * 0.5f;
        p.y += top ? half : -half;
        return MeshVertex{p, n, {static_cast<float>(c) / static_cast<float>(segments), 0.5f + p.y / height}};
    });
    // The mesh is built at full size (height `height`, diameter 1) and squeezed into the
    // unit box so MeshRenderer scales it like every other shape: Size.y then restores it.
    for (auto& v : m.Vertices) {
        v.Position.y /= height;
        v.Normal = glm::normalize(v.Normal * glm::vec3(1.0f, height, 1.0f));
    }
    return m;
}

}  // namespace engine
