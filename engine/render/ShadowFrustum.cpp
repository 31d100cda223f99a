#include "engine/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ShadowFrustum::Compute(const glm::vec3& lightDirection, const glm::vec3& focus, float radius,
                                 int resolution) {
    const glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    radius = std::max(radius, 0.5f);
    const glm::mat4 rotation = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    // Snap the focus to the texel grid in light space.
    const float texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
    glm::vec3 local = glm::vec3(rotation * glm::vec4(focus, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;

    // Reach far enough towards the light to catch tall casters outside the square.
    const float back = radius * 2.0f + 30.0f;
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), -glm::vec3(local.x, local.y, local.z - back)) * rotation;
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius * 2.0f);
    return projection * view;
}

glm::vec3 ShadowFrustum::FocusOf(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, float maxDistance) {
    const glm::vec3 forward = glm::normalize(cameraForward);
    if (forward.y < -1e-3f) {
        const float t = -cameraPosition.y / forward.y;
        if (t > 0.0f) return cameraPosition + forward * std::min(t, maxDistance);
    }
    return cameraPosition + forward * (maxDistance * 0.5f);
}

glm::vec3 ShadowFrustum::Settle(const glm::vec3* held, const glm::vec3& wanted, float slack) {
    if (held && glm::distance(*held, wanted) <= slack) return *held;
    return wanted;
}

bool ShadowFrustum::ShadowCanReach(const glm::vec3& centre, float radius, const glm::vec3& lightDirection,
                                   const Frustum& view, float floorY) {
    const glm::vec3 dir = glm::normalize(lightDirection);
    // A light from the side casts shadows that may run on for ever: keep the caster.
    if (dir.y > -0.05f) return true;
    const float length = std::min(std::max(centre.y + radius - floorY, 0.0f) / -dir.y, 100.0f);
    // Spheres along the path, no farther apart than the caster is wide.
    const float step = std::max(radius, 0.25f);
    const int count = std::min(static_cast<int>(std::ceil(length / step)), 64);
    const float spacing = count > 0 ? length / static_cast<float>(count) : 0.0f;
    for (int i = 0; i <= count; ++i)
        if (view.Intersects(centre + dir * (spacing * static_cast<float>(i)), radius + spacing * 0.5f)) return true;
    return false;
}

}  // namespace engine
