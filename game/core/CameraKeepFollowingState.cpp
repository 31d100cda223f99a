/*
 * Moves the camera to the target's position plus a fixed offset.
 */
#include "game/core/CameraKeepFollowingState.h"

namespace game {

void CameraKeepFollowingState::FollowPlayer() {
    const engine::Object* target = _target.Get();
    engine::Object* camera = _camera.Get();
    // Either reference may be empty; the camera then stays where it is.
    if (!target || !camera) return;
    camera->SetPosition(target->Position() + _offset);
}

}  // namespace game
