#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/ui/UiImage.h"

namespace engine {

// A tappable widget. A press on it, followed by a release still on it, raises OnClick
// (during the frame's input step). A release anywhere else cancels the tap. "On it" means
// the top-most tap-taking widget under the pointer belongs to this button.
//
// Taps go to the top-most widget under the pointer that takes taps: a button (its
// rectangle), or an image or text with RaycastTarget. The tap belongs to the nearest
// enabled button at or above that widget. A button that is not Interactable still
// catches the tap and swallows it: what lies below a greyed-out button never gets a tap
// through it. A button whose component is disabled takes no taps at all.
//
// While pressed (pointer held and still inside), the button's whole subtree is drawn
// scaled by PressedScale about its centre and its Target image is tinted by PressedTint.
class UiButton : public Component {
public:
    bool Interactable = true;
    // The image to tint; empty means the UiImage on the button's own object.
    Ref<UiImage> Target;
    float PressedScale = 0.93f;
    glm::vec4 PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledTint{0.6f, 0.6f, 0.6f, 0.75f};

    Event<> OnClick;

    // Raises OnClick as a tap would (nothing when not interactable or not active).
    void Click();
    // Held down by the pointer, which is still inside.
    bool Pressed() const { return _pressed; }
    UiImage* TargetImage() const;
    // The colour factor for the target image right now.
    glm::vec4 CurrentTint() const;

    void OnDisabled() override { _pressed = false; }

private:
    friend class UiPointerRouter;
    bool _pressed = false;
};

}  // namespace engine
