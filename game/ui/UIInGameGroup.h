#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/ui/UIBase.h"
#include "game/ui/UICustomerCanvas.h"
#include "game/ui/UIPlayerCanvas.h"

namespace game {

// The in-game screen: the joystick, the player's panel and the pool of customer panels.
class UIInGameGroup : public UIBase {
public:
    engine::Ref<engine::Joystick> Joystick;
    engine::Ref<UIPlayerCanvas> PlayerCanvas;
    std::vector<engine::Ref<UICustomerCanvas>> CustomerCanvasPool;

    // The earliest panel of the pool that is switched off, ready to show a wish (still
    // off); nullptr when every one is in use. A panel goes back by being switched off.
    UICustomerCanvas* GetCustomerCanvas();
};

}  // namespace game
