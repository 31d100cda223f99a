/*
 * Turns a shape into a fixed name, or "Unknown" for a number outside the enum, such as a cast 9.
 */
#include "engine/render/Shape.h"

namespace engine {

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Box: return "Box";
        case Shape::Cylinder: return "Cylinder";
        case Shape::Sphere: return "Sphere";
        case Shape::Capsule: return "Capsule";
        case Shape::Plane: return "Plane";
        case Shape::Cone: return "Cone";
    }
    return "Unknown";
}

}  // namespace engine
