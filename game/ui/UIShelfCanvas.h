#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/UIBase.h"

namespace engine {
class UiText;
}

namespace game {

// The panel of a shelf that can say "FULL".
class UIShelfCanvas : public UIBase {
public:
    engine::Ref<engine::UiText> TxtFull;

    // Writes "FULL" and shows it (b) or hides it.
    void UpdateText(bool b);
};

}  // namespace game
