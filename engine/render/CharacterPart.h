#pragma once
#include <glm/glm.hpp>

#include "engine/render/MeshKey.h"
#include "engine/render/Shape.h"

namespace engine {

// One primitive of a character model, placed in the character object's space.
struct CharacterPart {
    enum class Role { Body, Head, Eye, ArmLeft, ArmRight, LegLeft, LegRight };

    Role PartRole = Role::Body;
    Shape ShapeKind = Shape::Box;
    glm::vec3 Size{1.0f};
    glm::vec4 Colour{1.0f};
    glm::mat4 Local{1.0f};  // unit shape to the character's space, Size included

    MeshKey Mesh() const;
};

}  // namespace engine
