/*
 * Turns a component's Center and Size into an oriented box in world space, and marks the
 * navigation service dirty whenever the component is switched on or off; a world without that
 * service is left alone.
 */
#include "engine/nav/NavBoxComponent.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavigationService.h"
#include "engine/scene/World.h"

namespace engine {

NavBox NavBoxComponent::WorldBox() const {
    return NavBox::FromTransform(Owner().LocalToWorldMatrix() * glm::translate(glm::mat4(1.0f), Center), Size * 0.5f);
}

void NavBoxComponent::OnEnabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

void NavBoxComponent::OnDisabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

}  // namespace engine
