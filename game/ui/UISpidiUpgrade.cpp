/*
 * Supplies one staff's saved levels, price functions and level-manager calls to the shared panel
 * logic. The level passed to Apply is the one just bought, not the one before it. Title joins the
 * area's name to a fixed suffix, and the base writes the result at each refresh.
 */
#include "game/ui/UISpidiUpgrade.h"

#include "game/core/LevelManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"
#include "game/level/HeroNames.h"

namespace game {

UIWorkerUpgrade::Upgrade UISpidiUpgrade::Move() const {
    return {UserData::GetSpidiEmployeeMoveSpeedUpgradeTime, UserData::SetSpidiEmployeeMoveSpeedUpgradeTime,
            UpgradeCalculation::GetSpidiMoveUpgradeCost, [](int i) {
                if (LevelManager* level = Level()) level->SwitchSpidiEmployeeMoveSpeed(i);
            }};
}

UIWorkerUpgrade::Upgrade UISpidiUpgrade::Capacity() const {
    return {UserData::GetSpidiEmployeeCapacityUpgradeTime, UserData::SetSpidiEmployeeCapacityUpgradeTime,
            UpgradeCalculation::GetSpidiCapacityUpgradeCost, [](int i) {
                if (LevelManager* level = Level()) level->SwitchSpidiEmployeeCapacity(i);
            }};
}

std::string UISpidiUpgrade::Title() const { return HeroNames::AreaTitle(AreaType::Spiderman) + " STAFF"; }

}  // namespace game
