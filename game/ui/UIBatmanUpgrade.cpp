/*
 * Supplies the shared worker panel with this staff's data: each Upgrade bundles a getter, a
 * setter, a cost function and a callback that applies the change to the level.
 */
#include "game/ui/UIBatmanUpgrade.h"

#include "game/core/LevelManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"
#include "game/level/HeroNames.h"

namespace game {

UIWorkerUpgrade::Upgrade UIBatmanUpgrade::Move() const {
    return {UserData::GetBatmanEmployeeMoveSpeedUpgradeTime, UserData::SetBatmanEmployeeMoveSpeedUpgradeTime,
            UpgradeCalculation::GetBatmanMoveUpgradeCost, [](int i) {
                // The level is looked up when the callback runs, not when the Upgrade is built, so
                // nothing is captured and a missing level is skipped.
                if (LevelManager* level = Level()) level->SwitchBatmanEmployeeMoveSpeed(i);
            }};
}

UIWorkerUpgrade::Upgrade UIBatmanUpgrade::Capacity() const {
    return {UserData::GetBatmanEmployeeCapacityUpgradeTime, UserData::SetBatmanEmployeeCapacityUpgradeTime,
            UpgradeCalculation::GetBatmanCapacityUpgradeCost, [](int i) {
                if (LevelManager* level = Level()) level->SwitchBatmanEmployeeCapacity(i);
            }};
}

std::string UIBatmanUpgrade::Title() const { return HeroNames::AreaTitle(AreaType::Batman) + " STAFF"; }

}  // namespace game
