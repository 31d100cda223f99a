#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/ui/UiButton.h"

namespace game {

// One click handler attached to a button, removed again when the hook is released, so a
// screen group that goes away never leaves a handler behind on a button that stays.
class ButtonHook {
public:
    ButtonHook() = default;
    ButtonHook(const ButtonHook&) = delete;
    ButtonHook& operator=(const ButtonHook&) = delete;
    ~ButtonHook() { Release(); }

    void Attach(const engine::Ref<engine::UiButton>& button, std::function<void()> onClick);
    void Release();

private:
    engine::Ref<engine::UiButton> _button;
    engine::EventToken _token = 0;
};

}  // namespace game
