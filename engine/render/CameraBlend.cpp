/*
 * Eases the camera between its rest pose and the newest shot that is still alive. Shots add and
 * remove themselves through Begin and End, and the late update moves the weight and writes the
 * pose.
 */
#include "engine/render/CameraBlend.h"

#include <algorithm>

#include "engine/render/CameraShot.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void CameraBlend::OnStart() {
    _restRotation = Owner().Rotation();
    _restPosition = _placed = Owner().Position();
}

void CameraBlend::Begin(CameraShot& shot) {
    // Removing it first keeps each shot in the list once and moves a restarted one to the end,
    // where it is shown.
    End(shot);
    _shots.emplace_back(&shot);
}

void CameraBlend::End(CameraShot& shot) {
    _shots.erase(std::remove_if(_shots.begin(), _shots.end(),
                                [&](const Ref<CameraShot>& s) { return !s.Get() || s.Get() == &shot; }),
                 _shots.end());
}

void CameraBlend::OnLateUpdate() {
    while (!_shots.empty() && !_shots.back().Get()) _shots.pop_back();
    const bool looking = !_shots.empty();
    if (looking) {
        const Object& shot = _shots.back().Get()->Owner();
        // Copied, so the glide back still has a pose to leave from once the shot is gone.
        _shotPosition = shot.Position();
        _shotRotation = shot.Rotation();
    }
    // Where the camera's driver put it this frame; unmoved since our last frame, it rests
    // where it was before the glide.
    if (Owner().Position() != _placed) _restPosition = Owner().Position();
    // With BlendSeconds 0.5 and a 0.1 s frame the step is 0.2, five frames in all; zero or less
    // jumps at once.
    const float step = BlendSeconds > 0.0f ? GetWorld().DeltaTime() / BlendSeconds : 1.0f;
    _weight = std::clamp(_weight + (looking ? step : -step), 0.0f, 1.0f);
    const float w = _weight * _weight * (3.0f - 2.0f * _weight);  // ease in and out
    _placed = glm::mix(_restPosition, _shotPosition, w);
    Owner().SetPosition(_placed);
    Owner().SetRotation(glm::slerp(_restRotation, _shotRotation, w));
}

}  // namespace engine
