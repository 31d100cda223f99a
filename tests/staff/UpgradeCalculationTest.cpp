/*
 * Checks the upgrade price formulas, which need no world or save file. One table pairs each price
 * function with its base, and one loop tests the rule price = level × base for all rows; a second
 * test pins single values and the edges outside the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/economy/UpgradeCalculation.h"

using game::ItemType;
using game::UpgradeCalculation;

namespace {

struct PriceRow {
    std::string Name;
    std::function<int(int)> Price;
    int Base;
};

std::vector<PriceRow> Rows() {
    // Item prices take a kind as well as a level. This wrapper fixes the kind, so they fit the
    // same one-argument signature as the character prices.
    auto item = [](ItemType t) { return [t](int i) { return UpgradeCalculation::GetItemUpgradeCost(t, i); }; };
    return {
        {"player speed", UpgradeCalculation::GetPlayerMoveUpgradeCost, 50},
        {"player capacity", UpgradeCalculation::GetPlayerCapacityUpgradeCost, 70},
        {"area 1 speed", UpgradeCalculation::GetSpidiMoveUpgradeCost, 60},
        {"area 1 capacity", UpgradeCalculation::GetSpidiCapacityUpgradeCost, 80},
        {"area 2 speed", UpgradeCalculation::GetBatmanMoveUpgradeCost, 70},
        {"area 2 capacity", UpgradeCalculation::GetBatmanCapacityUpgradeCost, 90},
        {"area 3 speed", UpgradeCalculation::GetIronMoveUpgradeCost, 80},
        {"area 3 capacity", UpgradeCalculation::GetironCapacityUpgradeCost, 100},
        {"comic 1", item(ItemType::ComicSpider), 20},
        {"figure 1a", item(ItemType::FigureSpider), 30},
        {"figure 1b", item(ItemType::FigureDrOctopus), 40},
        {"comic 2", item(ItemType::ComicBatman), 30},
        {"figure 2a", item(ItemType::FigureBatman), 40},
        {"figure 2b", item(ItemType::FigureJoker), 50},
        {"comic 3", item(ItemType::ComicIron), 40},
        {"figure 3a", item(ItemType::FigureIron), 50},
        {"figure 3b", item(ItemType::FigureDoom), 60},
    };
}

TEST(UpgradeCalculationTest, EveryPriceIsTheLevelTimesItsBaseAndTheWholeLadderCostsSixBases) {
    for (const PriceRow& row : Rows()) {
        // Adds the row's name to a failure message, as all rows share the same checks.
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Price(0), 0);
        EXPECT_EQ(row.Price(1), row.Base);
        EXPECT_EQ(row.Price(2), 2 * row.Base);
        EXPECT_EQ(row.Price(3), 3 * row.Base);
        // Levels 1 to 3 cost 1 + 2 + 3 = 6 bases: for player speed 50 + 100 + 150 = 300.
        EXPECT_EQ(row.Price(1) + row.Price(2) + row.Price(3), 6 * row.Base);
    }
}

TEST(UpgradeCalculationTest, KnownPricesUncappedLevelsAndKindsWithoutAPrice) {
    EXPECT_EQ(UpgradeCalculation::GetIronMoveUpgradeCost(3), 240);
    EXPECT_EQ(UpgradeCalculation::GetItemUpgradeCost(ItemType::FigureDoom, 2), 120);
    // Level 4 lies past the three-step ladder and still costs 4 × 90 = 360. The function does not
    // clamp, so stopping at the top level is up to its callers.
    EXPECT_EQ(UpgradeCalculation::GetBatmanCapacityUpgradeCost(4), 360);
    // A kind without a price costs 0 at any level tested, including numbers cast from outside the
    // priced kinds, above and below.
    EXPECT_EQ(UpgradeCalculation::GetItemUpgradeCost(ItemType::None, 2), 0);
    EXPECT_EQ(UpgradeCalculation::GetItemUpgradeCost(static_cast<ItemType>(10), 2), 0);
    EXPECT_EQ(UpgradeCalculation::GetItemUpgradeCost(static_cast<ItemType>(-1), 3), 0);
}

}  // namespace
