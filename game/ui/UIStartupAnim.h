#pragma once
#include "game/ui/UIBase.h"

namespace game {

// The start-up animation screen; nothing enters its state today.
class UIStartupAnim : public UIBase {};

}  // namespace game
