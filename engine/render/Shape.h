#pragma once

namespace engine {

// The primitive shapes a MeshRenderer can draw. Every shape is centred on its object and
// spans -0.5..0.5 on each axis before MeshRenderer::Size scales it.
enum class Shape {
    Box = 0,
    Cylinder = 1,  // axis along Y
    Sphere = 2,
    Capsule = 3,  // axis along Y; Size.x is the diameter, Size.y the full height
    Plane = 4,    // in XZ, facing +Y; Size.y is ignored
    Cone = 5,     // base at y = -0.5, tip at y = +0.5
};

const char* ShapeName(Shape shape);

}  // namespace engine
