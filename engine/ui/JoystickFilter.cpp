/*
 * Shapes a raw deflection into reported axis values, and builds such a deflection from four key
 * states.
 */
#include "engine/ui/JoystickFilter.h"

#include <cmath>

namespace engine {

namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Angle between the deflection and straight up, 0..180 degrees.
float AngleFromUp(glm::vec2 v) {
    const float len = glm::length(v);
    if (len <= 0.0f) return 0.0f;
    return std::acos(glm::clamp(v.y / len, -1.0f, 1.0f)) * 57.2957795f;
}

}  // namespace

glm::vec2 JoystickFilter::Apply(glm::vec2 raw, float deadZone, JoystickAxes axes, bool snapX, bool snapY) {
    if (axes == JoystickAxes::Horizontal) raw.y = 0.0f;
    if (axes == JoystickAxes::Vertical) raw.x = 0.0f;
    const float len = glm::length(raw);
    // The negated comparison also sends a NaN length to zero. The second test covers a negative
    // dead zone, where a zero vector would otherwise pass.
    if (!(len > deadZone) || len <= 0.0f) return glm::vec2(0.0f);
    glm::vec2 v = len > 1.0f ? raw / len : raw;
    const glm::vec2 input = v;
    if (axes == JoystickAxes::Both) {
        // Both snaps use the angle of the unsnapped input, so snapping x cannot change the result
        // for y. At 10 degrees from up the result is (0, 1); at 45 degrees right it is (1, 1),
        // longer than 1.
        const float angle = AngleFromUp(input);
        if (snapX) v.x = (angle < 22.5f || angle > 157.5f) ? 0.0f : Sign(input.x);
        if (snapY) v.y = (angle > 67.5f && angle < 112.5f) ? 0.0f : Sign(input.y);
    } else {
        if (snapX) v.x = Sign(input.x);
        if (snapY) v.y = Sign(input.y);
    }
    return v;
}

glm::vec2 JoystickFilter::FromKeys(bool up, bool down, bool left, bool right) {
    return {static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down)};
}

}  // namespace engine
