#pragma once
#include <glm/glm.hpp>

namespace engine {

// Which axes a joystick reports.
enum class JoystickAxes { Both = 0, Horizontal = 1, Vertical = 2 };

// Turns a raw stick deflection (1 = the full radius) into the reported values:
//   1. an axis the stick does not report is zeroed;
//   2. a deflection no longer than DeadZone reads 0; one longer than 1 is cut to length 1;
//   3. a snapped axis reads -1, 0 or 1: with both axes reported, x snaps to 0 within
//      22.5 degrees of straight up or down and y within 22.5 degrees of straight left or
//      right, so the eight compass directions come out; with one axis, its sign.
class JoystickFilter {
public:
    static glm::vec2 Apply(glm::vec2 raw, float deadZone, JoystickAxes axes, bool snapX, bool snapY);
    // Direction keys as a raw deflection: -1, 0 or 1 per axis (opposite keys cancel).
    static glm::vec2 FromKeys(bool up, bool down, bool left, bool right);
};

}  // namespace engine
