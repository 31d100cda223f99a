/*
 * Supplies the player's saved levels, prices and setters to the shared panel logic. Apply reaches
 * the player through the running level and does nothing when there is none. Title is not
 * overridden, so the heading set in the scene stays.
 */
#include "game/ui/UIPlayerUpgrade.h"

#include "game/characters/Player.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"

namespace game {

UIWorkerUpgrade::Upgrade UIPlayerUpgrade::Move() const {
    return {UserData::GetPlayerMoveSpeedUpgradeTime, UserData::SetPlayerMoveSpeedUpgradeTime,
            UpgradeCalculation::GetPlayerMoveUpgradeCost, [](int i) {
                if (Player* p = LevelPlayer()) p->SetMoveSpeed(i);
            }};
}

UIWorkerUpgrade::Upgrade UIPlayerUpgrade::Capacity() const {
    return {UserData::GetPlayerCapacityUpgradeTime, UserData::SetPlayerCapacityUpgradeTime,
            UpgradeCalculation::GetPlayerCapacityUpgradeCost, [](int i) {
                if (Player* p = LevelPlayer()) p->SetCapacity(i);
            }};
}

}  // namespace game
