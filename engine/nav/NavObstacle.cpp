/*
 * Registers an obstacle's Center and Size as scene fields, builds its world box, and marks the
 * navigation service dirty on enabling and disabling. The centre offset stands right of the
 * object's matrix, so it is applied first, in object space.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/nav/NavigationService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void NavObstacle::Register() {
    Describe<NavObstacle>("NavObstacle").Field("Center", &NavObstacle::Center).Field("Size", &NavObstacle::Size);
}

NavBox NavObstacle::WorldBox() const {
    return NavBox::FromTransform(Owner().LocalToWorldMatrix() * glm::translate(glm::mat4(1.0f), Center), Size * 0.5f);
}

void NavObstacle::OnEnabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

void NavObstacle::OnDisabled() {
    if (auto* navigation = GetWorld().FindService<NavigationService>()) navigation->MarkDirty();
}

}  // namespace engine
