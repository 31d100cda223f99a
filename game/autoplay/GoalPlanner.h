#pragma once
#include <optional>

#include "game/autoplay/Goal.h"
#include "game/autoplay/StoreView.h"

namespace game {

// Chooses what the autoplay player does next, as a sensible player would, from a copy of
// the store's state only (so it can be tried on made-up stores). In order:
//   start the game; pick up the tutorial money; buy what can be paid (the cheapest locked
//   patch first; an upgrade only while it costs at most UpgradeShare of the next patch, or
//   once every patch is open); fetch the money from the register when it makes something
//   affordable; serve customers ready to pay; lay a carried stack on a shelf that takes
//   it; fetch products for the shelf that needs them most; serve whoever queues; collect
//   the money; else wait at the register.
class GoalPlanner {
public:
    // An upgrade is bought before the next patch only while it costs at most this share
    // of that patch's price.
    static constexpr float UpgradeShare = 0.5f;

    Goal Choose(const StoreView& view) const;

    // The purchase Choose would go for with this balance, if any.
    std::optional<Goal> Purchase(const StoreView& view, int balance) const;
    // Products that open shelves of this kind still have room for.
    static int ShelfRoom(const StoreView& view, ItemType item);

private:
    std::optional<Goal> Restock(const StoreView& view, bool onlyWhereCustomersWait) const;
    std::optional<Goal> PlaceStack(const StoreView& view) const;
};

}  // namespace game
