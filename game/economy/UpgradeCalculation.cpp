/*
 * Works out upgrade prices by plain multiplication, with no state and no knowledge of what has
 * been bought. Characters have one function per upgrade, while products share one that picks the
 * base price by kind.
 */
#include "game/economy/UpgradeCalculation.h"

namespace game {

// The level is used as given, here and below: level 2 costs 2 * 50 = 100, and a negative level
// would give a negative price.
int UpgradeCalculation::GetPlayerMoveUpgradeCost(int i) { return i * playerMoveUpgradeCost; }
int UpgradeCalculation::GetPlayerCapacityUpgradeCost(int i) { return i * playerCapacityUpgradeCost; }
int UpgradeCalculation::GetSpidiMoveUpgradeCost(int i) { return i * spidiMoveUpgradeCost; }
int UpgradeCalculation::GetSpidiCapacityUpgradeCost(int i) { return i * spidiCapacityUpgradeCost; }
int UpgradeCalculation::GetBatmanMoveUpgradeCost(int i) { return i * batmanMoveUpgradeCost; }
int UpgradeCalculation::GetBatmanCapacityUpgradeCost(int i) { return i * batmanCapacityUpgradeCost; }
int UpgradeCalculation::GetIronMoveUpgradeCost(int i) { return i * ironMoveUpgradeCost; }
int UpgradeCalculation::GetironCapacityUpgradeCost(int i) { return i * ironCapacityUpgradeCost; }

// Level 3 of FigureSpider costs 3 * 30 = 90. A new product kind needs its own case, or it falls to
// the default and costs 0 at every level.
int UpgradeCalculation::GetItemUpgradeCost(ItemType itemType, int i) {
    switch (itemType) {
        case ItemType::ComicSpider: return i * spidiComicItemUpgrade;
        case ItemType::FigureSpider: return i * spidiFigureItemUpgradeCost;
        case ItemType::FigureDrOctopus: return i * droctopusFigureItemUpgradeCost;
        case ItemType::ComicBatman: return i * batmanComicItemUpgrade;
        case ItemType::FigureBatman: return i * batmanFigureItemUpgradeCost;
        case ItemType::FigureJoker: return i * jokerFigureItemUpgradeCost;
        case ItemType::ComicIron: return i * ironComicItemUpgrade;
        case ItemType::FigureIron: return i * ironFigureItemUpgradeCost;
        case ItemType::FigureDoom: return i * drdoomFigureItemUpgradeCost;
        default: return 0;
    }
}

}  // namespace game
