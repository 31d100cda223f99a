#include "engine/ui/UiPointerRouter.h"

#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickFilter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiTree.h"

namespace engine {

void UiPointerRouter::Cancel() {
    if (UiButton* b = _pressed.Get()) b->_pressed = false;
    if (Joystick* s = _stick.Get()) s->EndDrag();
    _pressed.Reset();
    _stick.Reset();
}

void UiPointerRouter::Press(const UiTree& tree, glm::vec2 at) {
    Cancel();
    if (const UiNode* hit = tree.HitTest(at)) {
        UiButton* b = hit->Enclosing;
        if (b && b->Interactable) {
            _pressed = b;
            b->_pressed = true;
        }
        // Anything else under the pointer swallows the press.
        return;
    }
    for (auto it = tree.Nodes().rbegin(); it != tree.Nodes().rend(); ++it) {
        if (!it->Stick || !it->OnScreen) continue;
        if (it->Rect && !it->Contains(at)) continue;
        it->Stick->BeginDrag(at, it->PixelsPerUnit);
        _stick = it->Stick;
        return;
    }
}

void UiPointerRouter::Move(const UiTree& tree, glm::vec2 at) {
    if (UiButton* b = _pressed.Get()) {
        if (!tree.Find(b->Owner())) {
            Cancel();  // the button left the screen while held
            return;
        }
        // Still over the button: the widget under the pointer taps this same button.
        const UiNode* hit = tree.HitTest(at);
        b->_pressed = b->Interactable && hit && hit->Enclosing == b;
    }
    if (Joystick* s = _stick.Get()) s->Drag(at);
}

void UiPointerRouter::Release(const UiTree& tree, glm::vec2 at, std::vector<Ref<UiButton>>& clicked) {
    Move(tree, at);
    if (UiButton* b = _pressed.Get()) {
        if (b->_pressed) clicked.emplace_back(b);
        b->_pressed = false;
    }
    if (Joystick* s = _stick.Get()) s->EndDrag();
    _pressed.Reset();
    _stick.Reset();
}

bool UiPointerRouter::NeedsLayout(const InputState& input) const {
    if (_pressed.Get() || input.PointerPressed) return true;
    for (const PointerEvent& e : input.PointerEvents)
        if (e.Type == PointerEvent::Kind::Press) return true;
    return false;
}

void UiPointerRouter::Route(const UiTree& tree, const InputState& input) {
    for (const Ref<Joystick>& stick : tree.Sticks())
        if (Joystick* s = stick.Get(); s && s->IsActiveAndEnabled()) s->SetDevices(input.KeyAxis(), input.GamepadStick);

    std::vector<Ref<UiButton>> clicked;
    if (!input.PointerEvents.empty()) {
        for (const PointerEvent& e : input.PointerEvents) {
            switch (e.Type) {
                case PointerEvent::Kind::Press: Press(tree, e.Position); break;
                case PointerEvent::Kind::Move: Move(tree, e.Position); break;
                case PointerEvent::Kind::Release: Release(tree, e.Position, clicked); break;
            }
        }
    } else {
        if (input.PointerPressed) Press(tree, input.PressPosition);
        if (input.PointerDown || input.PointerReleased) Move(tree, input.PointerPosition);
        if (input.PointerReleased) Release(tree, input.PointerPosition, clicked);
    }
    // The release never came (focus lost): no click.
    if (!input.PointerDown && (_pressed.Get() || _stick.Get())) Cancel();

    for (auto& b : clicked)
        if (UiButton* button = b.Get()) button->Click();
}

}  // namespace engine
