#pragma once
#include "engine/render/MeshData.h"
#include "engine/render/MeshKey.h"

namespace engine {

// Makes the unit meshes of the primitive shapes (see Shape.h for their extents).
class PrimitiveMeshBuilder {
public:
    static MeshData Build(const MeshKey& key);

    static MeshData Box();
    static MeshData Plane();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Cylinder(int segments = 24);
    static MeshData Cone(int segments = 24);
    // Diameter 1, full height `ratio` (at least 1: below that it is a sphere).
    static MeshData Capsule(float ratio, int segments = 20, int capRings = 6);
};

}  // namespace engine
