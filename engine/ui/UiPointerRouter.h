#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Joystick;
class UiButton;
class UiTree;

// Routes one frame of pointer input: presses to the top-most tap-taking widget (see
// UiButton), presses that land on none to a joystick, drags and releases to whoever got
// the press. Direction keys and the gamepad go to every joystick of the tree.
class UiPointerRouter {
public:
    // Clicks are raised last, after the tree has been used, since a click handler may
    // change the scene.
    void Route(const UiTree& tree, const UiInput& input);
    // Drops the press and the drag in progress without a click.
    void Cancel();

    UiButton* PressedButton() const { return _pressed.Get(); }
    Joystick* SteeringJoystick() const { return _stick.Get(); }

private:
    Ref<UiButton> _pressed;
    Ref<Joystick> _stick;
};

}  // namespace engine
