#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One pointer transition of the frame, in window pixels (origin top-left). Mouse and the
// first touch finger both arrive here, so widgets need not care which one it was.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind Type = Kind::Move;
    glm::vec2 Position{0.0f};
};

// What the player is doing this frame, read by the joystick and the buttons. Filled by the
// platform at the start of every frame; carries no window-system types.
struct InputState {
    // Pointer (mouse or touch).
    bool PointerDown = false;                 // held now
    bool PointerPressed = false;              // went down during this frame
    bool PointerReleased = false;             // went up during this frame (both can be true for a quick tap)
    glm::vec2 PointerPosition{0.0f};          // last known position
    glm::vec2 PressPosition{0.0f};            // where the current (or last) press began
    std::vector<PointerEvent> PointerEvents;  // this frame's transitions, in order

    // Keys: WASD and the arrows.
    bool KeyUp = false;
    bool KeyDown = false;
    bool KeyLeft = false;
    bool KeyRight = false;

    // Left stick of the first gamepad, raw in -1..1, +y = up/forward (the joystick applies
    // its own dead zone).
    bool GamepadConnected = false;
    glm::vec2 GamepadStick{0.0f};

    // Size of the window in pixels (the space of every position above).
    glm::ivec2 WindowSize{540, 960};

    // The keys as a direction, x right, y up; each axis in -1..1.
    glm::vec2 KeyAxis() const {
        return {(KeyRight ? 1.0f : 0.0f) - (KeyLeft ? 1.0f : 0.0f), (KeyUp ? 1.0f : 0.0f) - (KeyDown ? 1.0f : 0.0f)};
    }
    // Forgets the per-frame transitions; held state stays.
    void BeginFrame() {
        PointerPressed = false;
        PointerReleased = false;
        PointerEvents.clear();
    }
};

}  // namespace engine
