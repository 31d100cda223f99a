#pragma once
// Names scene files may use for a MeshRenderer's shape ("Box" instead of 0). Include it
// wherever a field of this type is described.
#include "engine/render/Shape.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<Shape> {
    static const EnumNameList<Shape>& List() {
        static const EnumNameList<Shape> names{{"Box", Shape::Box},       {"Cylinder", Shape::Cylinder},
                                               {"Sphere", Shape::Sphere}, {"Capsule", Shape::Capsule},
                                               {"Plane", Shape::Plane},   {"Cone", Shape::Cone}};
        return names;
    }
};

}  // namespace engine
