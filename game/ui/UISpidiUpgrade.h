#pragma once
#include "game/ui/UIWorkerUpgrade.h"

namespace game {

// The Workers tab's panel of the first area's staff.
class UISpidiUpgrade : public UIWorkerUpgrade {
public:
    void UpgradeSpidi() { Refresh(); }
    void FunSpidiMove() { BuyMove(); }
    void FunSpidiCapacity() { BuyCapacity(); }

protected:
    Upgrade Move() const override;
    Upgrade Capacity() const override;
    std::string Title() const override;
};

}  // namespace game
