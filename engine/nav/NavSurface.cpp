/*
 * Places the surface's box in the world for the bake and marks the navigation mesh dirty on each
 * switch on or off.
 */
#include "engine/nav/NavSurface.h"

#include "engine/nav/NavigationService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void NavSurface::Register() {
    Describe<NavSurface>("NavSurface").Field("Center", &NavSurface::Center).Field("Size", &NavSurface::Size);
}

NavBox NavSurface::WorldBox() const {
    // Center is applied first, in local space, so it follows the object's rotation and scale.
    return NavBox::FromTransform(Owner().LocalToWorldMatrix() * glm::translate(glm::mat4(1.0f), Center), Size * 0.5f);
}

void NavSurface::OnEnabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

void NavSurface::OnDisabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

}  // namespace engine
