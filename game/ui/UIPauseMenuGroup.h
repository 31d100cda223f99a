#pragma once
#include "game/ui/UIBase.h"

namespace game {

// The pause screen; nothing enters its state today.
class UIPauseMenuGroup : public UIBase {};

}  // namespace game
