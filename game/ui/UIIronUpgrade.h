#pragma once
#include "game/ui/UIWorkerUpgrade.h"

namespace game {

// The Workers tab's panel of the third area's staff.
class UIIronUpgrade : public UIWorkerUpgrade {
public:
    void UpgradeIron() { Refresh(); }
    void FunIronMove() { BuyMove(); }
    void FunIronCapacity() { BuyCapacity(); }

protected:
    Upgrade Move() const override;
    Upgrade Capacity() const override;
    std::string Title() const override;
};

}  // namespace game
