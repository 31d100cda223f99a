/*
 * Finds the light to render with and derives its direction from its owner's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/scene/World.h"

namespace engine {

Light* Light::FindMain(const World& world) {
    for (Light* l : world.Components<Light>())
        if (l->IsActiveAndEnabled()) return l;
    // No usable light yields null, so callers have to check.
    return nullptr;
}

glm::vec3 Light::Direction() const { return glm::normalize(Owner().Forward()); }

}  // namespace engine
