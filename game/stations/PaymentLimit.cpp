#include "game/stations/PaymentLimit.h"

#include <algorithm>

#include "game/economy/UserData.h"

namespace game {

int PaymentLimit::Clamp(int prevCost, int cost) {
    if (cost >= prevCost) return cost;
    const int held = std::max(0, UserData::GetCurrency());
    return std::max(cost, prevCost - held);
}

}  // namespace game
