#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/render/MeshKey.h"
#include "engine/render/Shape.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws one primitive shape on its object: scaled by Size, moved by Offset (both in the
// object's space), tinted by Colour and, when Texture names a picture, textured.
class MeshRenderer : public Component {
public:
    Shape ShapeKind = Shape::Box;
    glm::vec3 Size{1.0f};
    glm::vec3 Offset{0.0f};
    glm::vec4 Colour{1.0f};
    // A registered picture or a file under assets/textures/ ("wood" -> wood.png). Empty: none.
    std::string Texture;
    bool CastShadows = true;
    // Full colour regardless of light: markers, glows, screens.
    bool Unlit = false;

    // The cached mesh this renderer needs.
    MeshKey Mesh() const;
    // Object space to world space, Size and Offset included.
    glm::mat4 ModelMatrix() const;
};

}  // namespace engine
