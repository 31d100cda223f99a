#pragma once

#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// Keeps walkers out of a box in its object's space (Center, Size, scaled and turned with the
// object): the floor under the box's footprint, and the agent radius around it, is cut out of the
// navigation mesh.
class NavObstacle : public Component {
public:
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};

    // Describes the scene fields: Center, Size.
    static void Register();

    NavBox WorldBox() const;

    // Switching an obstacle on or off (a shelf bought, a door opened) asks the world's
    // NavigationService for a new bake.
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
