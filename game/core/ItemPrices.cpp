/*
 * Turns a product kind and its price level into a sale price, with base units taken from UserData.
 */
#include "game/core/ItemPrices.h"

#include "game/economy/UserData.h"

namespace game {

int ItemPrices::BasePrice(ItemType type) {
    switch (type) {
        case ItemType::ComicSpider:
        case ItemType::ComicBatman:
        case ItemType::ComicIron: return UserData::Comic;
        case ItemType::FigureSpider:
        case ItemType::FigureBatman:
        case ItemType::FigureIron: return UserData::Figure;
        case ItemType::FigureDrOctopus:
        case ItemType::FigureJoker:
        case ItemType::FigureDoom: return UserData::Figure2;
        default: return 0;
    }
}

// Level 0 gives the base price and level 2 three times it.
int ItemPrices::Price(ItemType type, int level) { return BasePrice(type) * (level + 1); }

}  // namespace game
