#pragma once
#include "game/ui/UIBase.h"

namespace game {

// The menu of speed, capacity and price upgrades, opened from the always-on group.
class UIUpgradeMenu : public UIBase {};

}  // namespace game
