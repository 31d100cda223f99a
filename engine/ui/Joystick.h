#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/JoystickFilter.h"

namespace engine {

// A floating stick on a screen canvas. A press that lands on no tap-taking widget (and
// inside the joystick's UiRect, if it has one; anywhere otherwise) puts the stick where
// the press started; dragging moves the knob, which stays within Radius x HandleRange;
// releasing returns it to rest. The deflection (1 = Radius) goes through JoystickFilter
// (dead zone, axes, snapping) to give Horizontal and Vertical in -1..1.
//
// When no finger steers, the direction keys and then a gamepad's left stick give the
// deflection instead, through the same filter: a key reads as the stick pushed fully
// that way, two keys as the stick pushed fully along the diagonal.
//
// Background and knob are drawn only while a finger steers.
class Joystick : public Component {
public:
    float Radius = 150.0f;  // canvas units of drag for a full deflection
    float HandleRange = 1.0f;
    float DeadZone = 0.1f;
    JoystickAxes Axes = JoystickAxes::Both;
    bool SnapX = false;
    bool SnapY = false;
    bool UseKeys = true;
    bool UseGamepad = true;
    std::string BackgroundPicture = "Circle";
    glm::vec4 BackgroundColour{1.0f, 1.0f, 1.0f, 0.35f};
    float BackgroundSize = 300.0f;  // canvas units
    std::string KnobPicture = "Circle";
    glm::vec4 KnobColour{1.0f, 1.0f, 1.0f, 0.85f};
    float KnobSize = 130.0f;

    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    glm::vec2 Direction() const { return _value; }
    // A finger (or the mouse) is steering.
    bool Dragging() const { return _dragging; }
    // Window pixels (y down) of the stick's centre and of the knob while dragging.
    glm::vec2 StartPosition() const { return _start; }
    glm::vec2 KnobPosition() const;
    // Window pixels per canvas unit the drag was measured with.
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    // Fed by UiService.
    void BeginDrag(glm::vec2 windowPixels, float pixelsPerUnit);
    void Drag(glm::vec2 windowPixels);
    void EndDrag();
    void SetDevices(glm::vec2 keys, glm::vec2 gamepad);
    // Input scripts and replays: report exactly this value (each axis clamped to -1..1),
    // before any finger, key or gamepad, until cleared with nullopt.
    void SetScriptedValue(std::optional<glm::vec2> value);
    bool Scripted() const { return _scripted.has_value(); }

    void OnDisabled() override;

private:
    void Update();

    bool _dragging = false;
    glm::vec2 _start{0.0f};
    glm::vec2 _pointer{0.0f};
    float _pixelsPerUnit = 1.0f;
    glm::vec2 _keys{0.0f};
    glm::vec2 _gamepad{0.0f};
    glm::vec2 _value{0.0f};
    std::optional<glm::vec2> _scripted;
};

}  // namespace engine
