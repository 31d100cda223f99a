#pragma once
#include <vector>

#include "engine/platform/InputState.h"
#include "engine/scene/Ref.h"

namespace engine {

class Joystick;
class UiButton;
class UiTree;

// Routes one frame of pointer input: a press to the top-most tap-taking widget (see
// UiButton), or to a joystick when it lands on none; moves and the release to whoever
// got the press. The frame's PointerEvents are taken in order, so a press and release
// within one frame still make a tap; without events the flags are read instead (a press
// at PressPosition, then the pointer at PointerPosition, then the release there).
// Direction keys and the gamepad go to every joystick of the tree.
class UiPointerRouter {
public:
    // Clicks are raised last, once the tree is no longer needed, since a click handler
    // may change the scene.
    void Route(const UiTree& tree, const InputState& input);
    // Whether routing this input looks at where widgets are (a press, or a button held):
    // only then must the tree be laid out for it. Otherwise the tree's joysticks are all
    // routing needs, and the last layout's list of them will do.
    bool NeedsLayout(const InputState& input) const;
    // Drops the press and the drag in progress without a click.
    void Cancel();

    UiButton* PressedButton() const { return _pressed.Get(); }
    Joystick* SteeringJoystick() const { return _stick.Get(); }

private:
    void Press(const UiTree& tree, glm::vec2 at);
    void Move(const UiTree& tree, glm::vec2 at);
    void Release(const UiTree& tree, glm::vec2 at, std::vector<Ref<UiButton>>& clicked);

    Ref<UiButton> _pressed;
    Ref<Joystick> _stick;
};

}  // namespace engine
