/*
 * Moves a walker round a circle in the XZ plane and restarts a short tween that draws its panel
 * towards the placer's screen point.
 */
#include "CrowdWalker.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace bench {

void CrowdWalker::OnPhysicsStep() {
    Angle += Speed * GetWorld().DeltaTime();
    Owner().SetPosition(Centre + glm::vec3(std::cos(Angle), 0.0f, std::sin(Angle)) * Radius);
    Owner().SetEulerAngles({0.0f, -glm::degrees(Angle), 0.0f});
    engine::Object* panel = Panel.Get();
    engine::Object* placer = Placer.Get();
    const engine::Camera* camera = engine::Camera::FindMain(GetWorld());
    // The walker has already moved by here, so a lost reference or camera leaves only the panel
    // behind.
    if (!panel || !placer || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(placer->Position());
    _follow.Kill();
    _follow = engine::Tweens::Move(*panel, {screen.x, screen.y, panel->Position().z}, 0.1f);
}

}  // namespace bench
