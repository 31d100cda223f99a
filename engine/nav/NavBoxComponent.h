#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// A box in its object's space (Center, Size, scaled and turned with the object) that the
// navigation mesh is baked from. Switching one on or off asks the world's
// NavigationService for a new bake. NavSurface and NavObstacle say what the box is for.
class NavBoxComponent : public Component {
public:
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};

    NavBox WorldBox() const;

    void OnEnabled() override;
    void OnDisabled() override;

    // Describes the scene fields of a kind of box: Center, Size.
    template <class T>
    static void DescribeBox(const std::string& name) {
        Describe<T>(name).Field("Center", &T::Center).Field("Size", &T::Size);
    }
};

}  // namespace engine
