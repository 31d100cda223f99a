#include "game/ui/UIPlayerCanvas.h"

#include "engine/ui/UiText.h"

namespace game {

void UIPlayerCanvas::UpdateTxt(const std::string& s) {
    if (engine::UiText* text = Txt.Get()) text->Text = s;
}

void UIPlayerCanvas::UpdateTxt(const std::string& s, bool b) {
    if (engine::UiText* text = Txt.Get()) {
        text->Owner().SetActive(true);
        text->Text = s;
    }
    if (!b || control) return;
    // A panel that is off cannot run the timer; the notice then simply stays.
    if (!Owner().ActiveInHierarchy()) return;
    control = true;
    StartRoutine(ClearLater());
}

engine::Routine UIPlayerCanvas::ClearLater() {
    co_await engine::WaitSeconds{NoticeSeconds};
    if (engine::UiText* text = Txt.Get()) text->Text.clear();
    control = false;
}

void UIPlayerCanvas::OnUpdate() { FollowCharacter(); }

void UIPlayerCanvas::OnDisabled() {
    // Switching the panel off stops the timer for good; a later timed notice must be able
    // to start a new one.
    control = false;
}

}  // namespace game
