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

void UiPointerRouter::Route(const UiTree& tree, const UiInput& input) {
    const PointerInput& p = input.Pointer;
    const glm::vec2 keys = JoystickFilter::FromKeys(input.KeyUp, input.KeyDown, input.KeyLeft, input.KeyRight);
    for (const UiNode& n : tree.Nodes())
        if (n.Stick && n.OnScreen) n.Stick->SetDevices(keys, input.GamepadStick);

    if (p.Down) {
        Cancel();
        if (const UiNode* hit = tree.HitTest(p.Position)) {
            UiButton* b = hit->Enclosing;
            if (b && b->Interactable) {
                _pressed = b;
                b->_pressed = true;
            }
            // Anything else under the pointer swallows the press.
        } else {
            for (auto it = tree.Nodes().rbegin(); it != tree.Nodes().rend(); ++it) {
                if (!it->Stick || !it->OnScreen) continue;
                if (it->Rect && !it->Contains(p.Position)) continue;
                it->Stick->BeginDrag(p.Position, it->PixelsPerUnit);
                _stick = it->Stick;
                break;
            }
        }
    }

    bool inside = false;
    if (UiButton* b = _pressed.Get()) {
        const UiNode* node = tree.Find(b->Owner());
        inside = node && node->Contains(p.Position) && b->Interactable;
        if (!node) {
            Cancel();  // the button left the screen while held
        } else {
            b->_pressed = inside && (p.Held || p.Down);
        }
    }
    if (Joystick* s = _stick.Get()) s->Drag(p.Position);

    UiButton* clicked = nullptr;
    if (p.Up) {
        if (UiButton* b = _pressed.Get()) {
            if (inside) clicked = b;
            b->_pressed = false;
        }
        if (Joystick* s = _stick.Get()) s->EndDrag();
        _pressed.Reset();
        _stick.Reset();
    } else if (!p.Held && !p.Down) {
        Cancel();  // the release never came (focus lost): no click
    }
    if (clicked) clicked->Click();
}

}  // namespace engine
