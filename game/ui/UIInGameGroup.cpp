/*
 * Lends out the first pooled customer panel that is inactive, or nullptr when none is free.
 */
#include "game/ui/UIInGameGroup.h"

namespace game {

UICustomerCanvas* UIInGameGroup::GetCustomerCanvas() {
    for (auto& ref : CustomerCanvasPool) {
        UICustomerCanvas* canvas = ref.Get();
        // Nothing here marks a panel as taken; it counts as free until its object is active.
        if (!canvas || canvas->Owner().ActiveInHierarchy()) continue;
        canvas->ItemsShow();
        return canvas;
    }
    return nullptr;
}

}  // namespace game
