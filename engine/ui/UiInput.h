#pragma once
#include <glm/glm.hpp>

namespace engine {

// A plain per-frame pointer, for drivers that have no platform InputState at hand.
struct PointerInput {
    bool Down = false;  // went down during this frame
    bool Held = false;  // is down now
    bool Up = false;    // was released during this frame
    // Window pixels, x right and y down from the top-left corner. A press and a release
    // within one frame both happen here.
    glm::vec2 Position{0.0f};
};

// What UiService::SetInput(const UiInput&) takes; it becomes an InputState with the
// pointer's transitions as events (press, then move, then release).
struct UiInput {
    PointerInput Pointer;
    bool KeyUp = false;
    bool KeyDown = false;
    bool KeyLeft = false;
    bool KeyRight = false;
    // A gamepad's left stick, each axis -1..1, +y pushed forward (up).
    glm::vec2 GamepadStick{0.0f};
};

}  // namespace engine
