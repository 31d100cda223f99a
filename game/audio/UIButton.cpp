/*
 * Keeps a settings toggle, its knob and the stored volume in step. Taps and enabling both end in
 * SwichCurrentType(type), which moves the knob and saves the setting through SoundManager.
 */
#include "game/audio/UIButton.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"

namespace game {

void UIButton::OnCreated() {
    _tapHook.Attach(Btn, [this] { SwichCurrentType(); });
}

void UIButton::OnEnabled() {
    const float multiplier = SourceType == MusicType::Musis ? SoundManager::GetMusicMul() : SoundManager::GetSfxMul();
    // A stored 0.5 therefore shows as off and is written back as 0.
    SwichCurrentType(multiplier == 1.0f ? ButtonType::On : ButtonType::Off);
}

void UIButton::SwichCurrentType() {
    SwichCurrentType(CurrentType == ButtonType::Off ? ButtonType::On : ButtonType::Off);
}

void UIButton::SwichCurrentType(ButtonType type) {
    float a = 0.0f;
    engine::UiRect* place = nullptr;
    switch (type) {
        case ButtonType::On:
            a = 1.0f;
            place = OnPlacer.Get();
            break;
        case ButtonType::Off:
            a = 0.0f;
            place = OffPlacer.Get();
            break;
        // An unknown type leaves the toggle and the setting untouched.
        default: return;
    }
    CurrentType = type;
    if (engine::UiImage* knob = ImgToggle.Get(); knob && place) {
        engine::Object& object = knob->Owner();
        // The knob becomes a child of its place, so local position zero is that place's origin.
        // Without a tween service it jumps there at once.
        object.SetParent(&place->Owner(), true);
        if (GetWorld().FindService<engine::TweenService>())
            engine::Tweens::LocalMove(object, glm::vec3(0.0f), SlideSeconds);
        else
            object.SetLocalPosition(glm::vec3(0.0f));
    }
    if (SourceType == MusicType::Musis)
        SoundManager::SetMusicMul(a);
    else
        SoundManager::SetSfxMul(a);
}

}  // namespace game
