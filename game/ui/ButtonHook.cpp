/*
 * Adds a handler to a button's click event and keeps the token needed to remove it.
 */
#include "game/ui/ButtonHook.h"

namespace game {

void ButtonHook::Attach(const engine::Ref<engine::UiButton>& button, std::function<void()> onClick) {
    // The earlier handler goes first, even when the new button is null.
    Release();
    engine::UiButton* target = button.Get();
    if (!target) return;
    _button = target;
    _token = target->OnClick.Add(std::move(onClick));
}

void ButtonHook::Release() {
    if (engine::UiButton* target = _button.Get()) target->OnClick.Remove(_token);
    _button.Reset();
    _token = 0;
}

}  // namespace game
