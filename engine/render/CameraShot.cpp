/*
 * Adds a shot to the main camera's CameraBlend when enabled and removes it when disabled, looking
 * the blend up each time and doing nothing if there is none.
 */
#include "engine/render/CameraShot.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

CameraBlend* MainBlend(const World& world) {
    Camera* camera = Camera::FindMain(world);
    return camera ? camera->Owner().GetComponent<CameraBlend>() : nullptr;
}

}  // namespace

void CameraShot::OnEnabled() {
    if (CameraBlend* blend = MainBlend(GetWorld())) blend->Begin(*this);
}

void CameraShot::OnDisabled() {
    if (CameraBlend* blend = MainBlend(GetWorld())) blend->End(*this);
}

}  // namespace engine
