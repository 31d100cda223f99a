#include "engine/ui/UiButton.h"

#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace engine {

void UiButton::Click() {
    if (!Interactable || !IsActiveAndEnabled()) return;
    if (auto* ui = GetWorld().FindService<UiService>()) ui->OnButtonClicked.Raise(*this);
    OnClick.Raise();
}

UiImage* UiButton::TargetImage() const {
    if (UiImage* t = Target.Get()) return t;
    return GetComponent<UiImage>();
}

glm::vec4 UiButton::CurrentTint() const {
    if (!Interactable) return DisabledTint;
    return _pressed ? PressedTint : glm::vec4(1.0f);
}

}  // namespace engine
