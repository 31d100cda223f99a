#pragma once
#include "game/ui/UIWorkerUpgrade.h"

namespace game {

// The Workers tab's panel of the player.
class UIPlayerUpgrade : public UIWorkerUpgrade {
public:
    void UpgradePlayer() { Refresh(); }
    void FunPlayerMove() { BuyMove(); }
    void FunPlayerCapacity() { BuyCapacity(); }

protected:
    Upgrade Move() const override;
    Upgrade Capacity() const override;
};

}  // namespace game
