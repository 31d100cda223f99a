#pragma once
#include "game/ui/UIWorkerUpgrade.h"

namespace game {

// The Workers tab's panel of the second area's staff.
class UIBatmanUpgrade : public UIWorkerUpgrade {
public:
    void UpgradeBatman() { Refresh(); }
    void FunBatmanMove() { BuyMove(); }
    void FunBatmanCapacity() { BuyCapacity(); }

protected:
    Upgrade Move() const override;
    Upgrade Capacity() const override;
    std::string Title() const override;
};

}  // namespace game
