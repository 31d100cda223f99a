/*
 * Translates SDL events one at a time into changes of a single InputState, in which mouse and
 * finger share one pointer. Handle sorts the events; Press, MoveTo and Release then update the
 * pointer and append to PointerEvents in arrival order, so a press and release within one frame
 * both stay visible. Keys and the stick are kept as current values instead of events. Finger
 * positions depend on WindowSize, so that has to be filled in before touches arrive.
 */
#include "engine/platform/SdlInputReader.h"

#include <algorithm>

#include <SDL.h>

namespace engine {
namespace {

// Sint16 reaches down to -32768, which divided by 32767 is just under -1; the clamp brings that
// back to -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

}  // namespace

SdlInputReader::SdlInputReader() = default;

SdlInputReader::~SdlInputReader() {
    if (_controller) SDL_GameControllerClose(AsController(_controller));
}

void SdlInputReader::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below handle those.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Mouse motion is dropped while a finger steers, so the two cannot pull the shared
            // pointer back and forth.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !_fingerDown)
                MoveTo({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window; one finger steers, the others are ignored.
            const glm::vec2 at{e.tfinger.x * static_cast<float>(_state.WindowSize.x),
                               e.tfinger.y * static_cast<float>(_state.WindowSize.y)};
            // A finger takes the pointer only when neither another finger nor the mouse button
            // holds it. Its id is kept, so motion and lift events of a second finger fail the
            // match below and leave the press alone.
            if (e.type == SDL_FINGERDOWN && !_fingerDown && !_state.PointerDown) {
                _fingerDown = true;
                _finger = e.tfinger.fingerId;
                Press(at);
            } else if (_fingerDown && e.tfinger.fingerId == _finger) {
                if (e.type == SDL_FINGERMOTION) {
                    MoveTo(at);
                } else if (e.type == SDL_FINGERUP) {
                    _fingerDown = false;
                    Release(at);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN); break;
        case SDL_CONTROLLERDEVICEADDED:
            // For the added event SDL gives a device index, while the removed and axis events
            // carry an instance id; the two are not interchangeable.
            if (!_controller) OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            // Once a controller is open, only its own axis events count. With none open, events
            // pass whatever their id, and the next line marks a gamepad as connected.
            if (e.caxis.which != _controllerId && _controller) break;
            _state.GamepadConnected = true;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _state.GamepadStick.x = AxisValue(e.caxis.value);
            // SDL's stick y grows downwards; ours grows forwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _state.GamepadStick.y = -AxisValue(e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _state.WindowSize = {e.window.data1, e.window.data2};
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys and presses held while focus goes away never report their release.
                _state.KeyUp = _state.KeyDown = _state.KeyLeft = _state.KeyRight = false;
                // Going through Release gives readers of PointerEvents a proper end to the press,
                // at the last known position.
                if (_state.PointerDown) Release(_state.PointerPosition);
                _fingerDown = false;
            }
            break;
        default: break;
    }
}

void SdlInputReader::Press(glm::vec2 at) {
    _state.PointerDown = true;
    _state.PointerPressed = true;
    _state.PointerPosition = at;
    _state.PressPosition = at;
    _state.PointerEvents.push_back({PointerEvent::Kind::Press, at});
}

void SdlInputReader::MoveTo(glm::vec2 at) {
    // A repeated position adds no event. A new one always updates the position, but is listed as a
    // Move only while the pointer is down.
    if (at == _state.PointerPosition) return;
    _state.PointerPosition = at;
    if (_state.PointerDown) _state.PointerEvents.push_back({PointerEvent::Kind::Move, at});
}

void SdlInputReader::Release(glm::vec2 at) {
    // A release without a press is ignored, for example the button-up that arrives after losing
    // focus has already ended the press.
    if (!_state.PointerDown) return;
    _state.PointerDown = false;
    _state.PointerReleased = true;
    _state.PointerPosition = at;
    _state.PointerEvents.push_back({PointerEvent::Kind::Release, at});
}

// Scancodes name physical key positions, so the WASD block stays in the same place on other
// keyboard layouts.
void SdlInputReader::SetKey(int scancode, bool down) {
    switch (scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP: _state.KeyUp = down; break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN: _state.KeyDown = down; break;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT: _state.KeyLeft = down; break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT: _state.KeyRight = down; break;
        default: break;
    }
}

void SdlInputReader::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    _controller = controller;
    // The instance id stays with the device as long as it is plugged in, whereas device indices
    // shift when others come and go.
    _controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    _state.GamepadConnected = true;
    _state.GamepadStick = {0.0f, 0.0f};
}

void SdlInputReader::CloseController(std::int32_t instanceId) {
    // Unplugging a controller other than the open one changes nothing. For the open one the stick
    // is zeroed below, or its last tilt would keep steering.
    if (!_controller || instanceId != _controllerId) return;
    SDL_GameControllerClose(AsController(_controller));
    _controller = nullptr;
    _controllerId = -1;
    _state.GamepadConnected = false;
    _state.GamepadStick = {0.0f, 0.0f};
}

}  // namespace engine
