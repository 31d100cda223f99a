/*
 * Maps between world space and window pixels for a perspective camera. Both directions build on
 * ViewportSize and the owner's pose. WorldToScreenPoint uses the matrices cached by Current, while
 * ScreenPointToRay works them out anew on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/PlatformService.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::FindMain(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.Components<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Main) return c;
        if (!first) first = c;
    }
    return first;
}

glm::ivec2 Camera::ViewportSize() const {
    if (_viewport) return *_viewport;
    if (auto* platform = GetWorld().FindService<PlatformService>()) {
        const glm::ivec2 size = platform->GetPlatform().DrawableSize();
        // A size with a zero side falls through to the default, which keeps the aspect ratio
        // meaningful.
        if (size.x > 0 && size.y > 0) return size;
    }
    return {540, 960};
}

float Camera::Aspect() const {
    const glm::ivec2 size = ViewportSize();
    return static_cast<float>(std::max(size.x, 1)) / static_cast<float>(std::max(size.y, 1));
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the object's rigid pose: world to camera space, scale ignored.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(Owner().Rotation()));
    // glm::translate multiplies on the right, so a point is first shifted by minus the position
    // and then rotated.
    return glm::translate(rotation, -Owner().Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float fov = glm::radians(std::clamp(FieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(Near, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero: Near 0.3 with Far 0.1 gives
    // 0.3003.
    const float farPlane = std::max(Far, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
}

// Rebuilds the matrices only when an input differs from the stored one. Anything new that the view
// or projection depends on must join this comparison, or stale matrices are returned.
const Camera::Matrices& Camera::Current() const {
    const glm::ivec2 size = ViewportSize();
    Matrices& m = _matrices;
    const std::uint64_t version = Owner().TransformVersion();
    if (m.Version != version || m.FieldOfView != FieldOfView || m.Near != Near || m.Far != Far || m.Size != size) {
        m.Version = version;
        m.FieldOfView = FieldOfView;
        m.Near = Near;
        m.Far = Far;
        m.Size = size;
        m.View = ViewMatrix();
        m.Projection = ProjectionMatrix();
    }
    return m;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Matrices& m = Current();
    const glm::vec4 view = m.View * glm::vec4(world, 1.0f);
    const glm::vec4 clip = m.Projection * view;
    const glm::vec2 size = m.Size;
    // Avoids dividing by zero for points level with the camera.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    // Pixel y grows downwards, so y is flipped: at 540x960, ndc (0, 0) gives (270, 480) and ndc y
    // 1 gives row 0.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 size = ViewportSize();
    const glm::vec2 ndc{screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f};
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // Depths -1 and 1 are the near and far planes in this projection's clip range; the ray runs
    // from one unprojected point towards the other.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace engine
