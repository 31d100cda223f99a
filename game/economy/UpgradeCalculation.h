#pragma once
#include "game/core/ItemType.h"

namespace game {

// Prices of the upgrades sold in the upgrade menu. Every price is the level being bought
// times a fixed base price; level 0 is the starting level and costs nothing. The levels
// are not capped here (the menu sells 1 to 3 only).
class UpgradeCalculation {
public:
    UpgradeCalculation() = delete;

    static int GetPlayerMoveUpgradeCost(int i);
    static int GetPlayerCapacityUpgradeCost(int i);
    static int GetSpidiMoveUpgradeCost(int i);
    static int GetSpidiCapacityUpgradeCost(int i);
    static int GetBatmanMoveUpgradeCost(int i);
    static int GetBatmanCapacityUpgradeCost(int i);
    static int GetIronMoveUpgradeCost(int i);
    static int GetironCapacityUpgradeCost(int i);
    // 0 for None or any value outside the nine kinds.
    static int GetItemUpgradeCost(ItemType itemType, int i);

private:
    static constexpr int playerMoveUpgradeCost = 50;
    static constexpr int playerCapacityUpgradeCost = 70;
    static constexpr int spidiMoveUpgradeCost = 60;
    static constexpr int spidiCapacityUpgradeCost = 80;
    static constexpr int batmanMoveUpgradeCost = 70;
    static constexpr int batmanCapacityUpgradeCost = 90;
    static constexpr int ironMoveUpgradeCost = 80;
    static constexpr int ironCapacityUpgradeCost = 100;
    static constexpr int spidiComicItemUpgrade = 20;
    static constexpr int spidiFigureItemUpgradeCost = 30;
    static constexpr int droctopusFigureItemUpgradeCost = 40;
    static constexpr int batmanComicItemUpgrade = 30;
    static constexpr int batmanFigureItemUpgradeCost = 40;
    static constexpr int jokerFigureItemUpgradeCost = 50;
    static constexpr int ironComicItemUpgrade = 40;
    static constexpr int ironFigureItemUpgradeCost = 50;
    static constexpr int drdoomFigureItemUpgradeCost = 60;
};

}  // namespace game
