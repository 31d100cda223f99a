/*
 * Merges drag, key, gamepad and scripted input into one stick value. The calls that store an input
 * end in Update, which picks a single source and writes _value. A scripted value bypasses the
 * filter, while the others pass through JoystickFilter.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

namespace engine {

namespace {
// Window y grows downwards; the stick's y grows upwards.
glm::vec2 Deflection(glm::vec2 start, glm::vec2 pointer, float radiusPixels) {
    if (radiusPixels <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 d = pointer - start;
    return glm::vec2(d.x, -d.y) / radiusPixels;
}
}  // namespace

glm::vec2 Joystick::KnobPosition() const {
    if (!_dragging) return _start;
    // Radius is in canvas units, so a Radius of 150 at 2 pixels per unit needs a 300-pixel drag
    // for full deflection.
    glm::vec2 raw = Deflection(_start, _pointer, Radius * _pixelsPerUnit);
    const float reach = std::max(HandleRange, 0.0f);
    const float len = glm::length(raw);
    // Only the drawn knob is held to reach; Update reads the unshortened deflection.
    if (len > reach && len > 0.0f) raw *= reach / len;
    return _start + glm::vec2(raw.x, -raw.y) * Radius * _pixelsPerUnit;
}

void Joystick::BeginDrag(glm::vec2 windowPixels, float pixelsPerUnit) {
    _dragging = true;
    _start = windowPixels;
    _pointer = windowPixels;
    _pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    Update();
}

void Joystick::Drag(glm::vec2 windowPixels) {
    if (!_dragging) return;
    _pointer = windowPixels;
    Update();
}

void Joystick::EndDrag() {
    _dragging = false;
    Update();
}

void Joystick::SetDevices(glm::vec2 keys, glm::vec2 gamepad) {
    _keys = UseKeys ? keys : glm::vec2(0.0f);
    _gamepad = UseGamepad ? gamepad : glm::vec2(0.0f);
    Update();
}

void Joystick::SetScriptedValue(std::optional<glm::vec2> value) {
    _scripted = value;
    Update();
}

// Writes _value directly instead of calling Update, so it reads zero even while a script value is
// set. _scripted survives, and the next Update reports it again.
void Joystick::OnDisabled() {
    _dragging = false;
    _keys = glm::vec2(0.0f);
    _gamepad = glm::vec2(0.0f);
    _value = glm::vec2(0.0f);
}

void Joystick::Update() {
    if (_scripted) {
        _value = glm::clamp(*_scripted, glm::vec2(-1.0f), glm::vec2(1.0f));
        return;
    }
    glm::vec2 raw(0.0f);
    if (_dragging)
        raw = Deflection(_start, _pointer, Radius * _pixelsPerUnit);
    else if (_keys != glm::vec2(0.0f))
        raw = _keys;
    else
        raw = _gamepad;
    _value = JoystickFilter::Apply(raw, DeadZone, Axes, SnapX, SnapY);
}

}  // namespace engine
