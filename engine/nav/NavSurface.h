#pragma once

#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// Marks its object as walkable floor: a box in the object's space (Center, Size, scaled and turned
// with the object) whose top face the navigation mesh is baked on.
class NavSurface : public Component {
public:
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};

    // Describes the scene fields: Center, Size.
    static void Register();

    NavBox WorldBox() const;

    // Switching a surface on or off asks the world's NavigationService for a new bake.
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
