#pragma once
#include "game/core/ItemType.h"

namespace game {

// Sale prices: a kind's base unit (UserData's Comic, Figure or Figure2) times
// (price level + 1).
class ItemPrices {
public:
    // 0 for None and values outside the nine kinds.
    static int BasePrice(ItemType type);
    static int Price(ItemType type, int level);
};

}  // namespace game
