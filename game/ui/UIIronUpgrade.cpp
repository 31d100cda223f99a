/*
 * Supplies one staff's saved levels, price functions and level-manager calls to the shared panel
 * logic. The base asks for a new bundle at each refresh or purchase, then calls Price and Apply
 * with the level being bought, so nothing is stored here. With no running level, Apply does
 * nothing.
 */
#include "game/ui/UIIronUpgrade.h"

#include "game/core/LevelManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"
#include "game/level/HeroNames.h"

namespace game {

UIWorkerUpgrade::Upgrade UIIronUpgrade::Move() const {
    return {UserData::GetIronEmployeeMoveSpeedUpgradeTime, UserData::SetIronmanEmployeeMoveSpeedUpgradeTime,
            UpgradeCalculation::GetIronMoveUpgradeCost, [](int i) {
                if (LevelManager* level = Level()) level->SwitchIronEmployeeMoveSpeed(i);
            }};
}

UIWorkerUpgrade::Upgrade UIIronUpgrade::Capacity() const {
    return {UserData::GetIronEmployeeCapacityUpgradeTime, UserData::SetIronEmployeeCapacityUpgradeTime,
            UpgradeCalculation::GetironCapacityUpgradeCost, [](int i) {
                if (LevelManager* level = Level()) level->SwitchIronEmployeeCapacity(i);
            }};
}

std::string UIIronUpgrade::Title() const { return HeroNames::AreaTitle(AreaType::Ironman) + " STAFF"; }

}  // namespace game
