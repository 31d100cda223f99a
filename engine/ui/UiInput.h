#pragma once
#include <glm/glm.hpp>

namespace engine {

// The primary pointer (a touch or the left mouse button) for one frame.
struct PointerInput {
    bool Down = false;  // went down during this frame
    bool Held = false;  // is down now
    bool Up = false;    // was released during this frame
    // Window pixels, x right and y down from the top-left corner. A press and a release
    // within one frame both use this position.
    glm::vec2 Position{0.0f};
};

// What the widgets and the joystick read each frame. The platform (or an input script)
// fills it before World::Step through UiService::SetInput.
struct UiInput {
    PointerInput Pointer;
    // Direction keys held now: W / up arrow, S / down arrow, A / left arrow, D / right arrow.
    bool KeyUp = false;
    bool KeyDown = false;
    bool KeyLeft = false;
    bool KeyRight = false;
    // A gamepad's left stick, each axis -1..1, +x right and +y pushed forward (up).
    glm::vec2 GamepadStick{0.0f};
};

}  // namespace engine
