/*
 * At the start of each frame, copies the platform's input state into a fresh UiInput and passes
 * it, with the screen size, to the world's UiService. A world without that service is left alone.
 */
#include "app/InputBridge.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiService.h"

namespace app {

void InputBridge::OnFrameBegin(engine::World& world) {
    auto* ui = world.FindService<engine::UiService>();
    if (!ui) return;
    const engine::InputState& in = _platform.Input();
    engine::UiInput out;
    out.Pointer.Down = in.PointerPressed;
    out.Pointer.Held = in.PointerDown;
    out.Pointer.Up = in.PointerReleased;
    out.Pointer.Position = in.PointerPosition;
    out.KeyUp = in.KeyUp;
    out.KeyDown = in.KeyDown;
    out.KeyLeft = in.KeyLeft;
    out.KeyRight = in.KeyRight;
    // A disconnected gamepad counts as centred, whatever stick value the state holds.
    out.GamepadStick = in.GamepadConnected ? in.GamepadStick : glm::vec2(0.0f);
    const glm::ivec2 size = _platform.HasWindow() ? _platform.DrawableSize() : in.WindowSize;
    ui->SetScreenSize(size.x, size.y);
    ui->SetInput(out);
}

}  // namespace app
