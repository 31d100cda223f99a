#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

enum class MusicType { Sfx = 0, Musis = 1 };
enum class ButtonType { On = 0, Off = 1 };

// A two-position toggle of the settings menu for the music or the effects. Its knob
// slides between the on and off places; opening the menu shows (and writes back) the
// stored setting: exactly 1 is on, anything else off.
class UIButton : public UIBase {
public:
    static constexpr float SlideSeconds = 0.1f;

    MusicType SourceType = MusicType::Sfx;
    ButtonType CurrentType = ButtonType::On;
    engine::Ref<engine::UiButton> Btn;
    engine::Ref<engine::UiRect> OnPlacer;
    engine::Ref<engine::UiRect> OffPlacer;
    engine::Ref<engine::UiImage> ImgToggle;

    // The tap: on becomes off, off becomes on.
    void SwichCurrentType();
    void SwichCurrentType(ButtonType type);

    void OnCreated() override;
    void OnEnabled() override;

private:
    ButtonHook _tapHook;
};

}  // namespace game
