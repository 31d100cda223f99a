#include "game/ui/UICharacterCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiService.h"
#include "game/characters/Character.h"

namespace game {

void UICharacterCanvas::FollowCharacter() {
    const game::Character* character = Character.Get();
    if (!character) return;
    const engine::Object* placer = character->CanvasPlacer.Get();
    const engine::Camera* camera = _camera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) {
        engine::Camera* found = engine::Camera::FindMain(GetWorld());
        _camera = found;
        camera = found;
    }
    if (!placer || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(placer->Position());
    // Screen widgets sit where the screen service puts window pixels; the depth of the
    // point is not a place on the screen, so the panel keeps its own.
    const auto* ui = GetWorld().FindService<engine::UiService>();
    glm::vec3 target = ui ? ui->WindowToScreenWorld(glm::vec2(screen)) : glm::vec3(screen.x, screen.y, 0.0f);
    target.z = Owner().Position().z;
    _follow.Kill();
    // A panel already over its character stays: a tween to where it is would move nothing,
    // and would only make the widgets be laid out again.
    const glm::vec3 offset = target - Owner().Position();
    if (glm::dot(offset, offset) < AtTargetPixels * AtTargetPixels) return;
    _follow = engine::Tweens::Move(Owner(), target, FollowDuration);
}

}  // namespace game
