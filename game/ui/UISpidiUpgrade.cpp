#include "game/ui/UISpidiUpgrade.h"

#include "game/core/LevelManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"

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

}  // namespace game
