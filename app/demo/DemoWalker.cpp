/*
 * Reads the joystick each frame and moves its owner over the x/z plane, with the stick's y driving
 * z. The hop is separate: OnStart subscribes to the button, and a click starts a jump tween from
 * the current local position.
 */
#include "app/demo/DemoWalker.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"

namespace app {

void DemoWalker::OnStart() {
    if (auto* button = HopButton.Get())
        button->OnClick.Add([this, life = LifeToken()] {
            // The button may still call this handler after the walker is gone, so the token is
            // checked before any member is touched.
            if (life.expired()) return;
            engine::Object& o = Owner();
            engine::Tweens::LocalJump(o, o.LocalPosition(), 1.2f, 1, 0.5f);
        });
}

void DemoWalker::OnUpdate() {
    auto* stick = GetWorld().FindComponent<engine::Joystick>();
    const glm::vec2 input = stick ? stick->Direction() : glm::vec2(0.0f);
    const glm::vec3 move(input.x, 0.0f, input.y);
    // This compares a squared length, so deflections up to 0.001 count as rest. It also keeps a
    // zero direction from reaching LookRotation.
    const bool moving = glm::dot(move, move) > 1e-6f;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Move", moving);
    if (!moving) return;
    const float dt = GetWorld().DeltaTime();
    glm::vec3 p = Owner().Position() + move * Speed * dt;
    p.x = std::clamp(p.x, -Bounds, Bounds);
    p.z = std::clamp(p.z, -Bounds, Bounds);
    Owner().SetPosition(p);
    const glm::quat facing = engine::LookRotation(move);
    // At TurnRate 10 and 1/60 s, a frame covers a sixth of the remaining turn. The cap at 1 stops
    // frames longer than 0.1 s from overshooting.
    Owner().SetRotation(glm::slerp(Owner().Rotation(), facing, std::min(1.0f, dt * TurnRate)));
}

void DemoWalker::Register() {
    engine::Describe<DemoWalker>("DemoWalker")
        .Field("Speed", &DemoWalker::Speed)
        .Field("TurnRate", &DemoWalker::TurnRate)
        .Field("Bounds", &DemoWalker::Bounds)
        .Field("HopButton", &DemoWalker::HopButton);
}

}  // namespace app
