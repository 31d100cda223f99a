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
    static MeshData Sphere(int segments = 16, int rings = 10);
    static MeshData Cylinder(int segments = 16);
    static MeshData Cone(int segments = 16);
    // Diameter 1, full height `ratio` (at least 1: below that it is a sphere).
    static MeshData Capsule(float ratio, int segments = 16, int capRings = 3);
};

}  // namespace engine
