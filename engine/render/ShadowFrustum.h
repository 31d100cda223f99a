#pragma once
#include <glm/glm.hpp>

#include "engine/render/Frustum.h"

namespace engine {

// The light's view-projection for a shadow map that covers a square of `radius` around
// `focus`. The square moves in whole shadow-map texels so shadow edges do not crawl while
// the camera follows the player.
class ShadowFrustum {
public:
    static glm::mat4 Compute(const glm::vec3& lightDirection, const glm::vec3& focus, float radius, int resolution);
    // Where the camera looks: the point its forward ray meets the ground (y = 0), no
    // farther than `maxDistance`; straight ahead at half that when it looks up.
    static glm::vec3 FocusOf(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, float maxDistance);
    // Where the shadow map is centred: `held` (the last centre) while `wanted` stays within
    // `slack` of it, else `wanted`. A map that stays put can be kept from frame to frame;
    // keep `slack` well under the map's radius so what the camera sees stays inside.
    static glm::vec3 Settle(const glm::vec3* held, const glm::vec3& wanted, float slack);
    // Whether the shadow of a caster in the sphere (`centre`, `radius`) can fall inside
    // `view`: the sphere swept along the light down to the floor (y = `floorY`) touches it.
    // A caster whose shadow the camera cannot see need not be drawn into the map.
    static bool ShadowCanReach(const glm::vec3& centre, float radius, const glm::vec3& lightDirection,
                               const Frustum& view, float floorY = 0.0f);
};

}  // namespace engine
