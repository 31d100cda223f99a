/*
 * Writes the label before showing or hiding it; without one, nothing happens.
 */
#include "game/ui/UIShelfCanvas.h"

#include "engine/ui/UiText.h"

namespace game {

void UIShelfCanvas::UpdateText(bool b) {
    engine::UiText* text = TxtFull.Get();
    if (!text) return;
    text->Text = "FULL";
    text->Owner().SetActive(b);
}

}  // namespace game
