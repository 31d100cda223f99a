#pragma once
#include <optional>

#include "game/autoplay/Goal.h"
#include "game/autoplay/StoreView.h"

namespace game {

// Chooses what the autoplay player does next, as a sensible player would, from a copy of
// the store's state only (so it can be tried on made-up stores). In order:
//   start the game; pick up the tutorial money; buy what can be paid (while nothing sells
//   yet, the cheapest machine and shelf of one kind and nothing else, or while no such
//   pair is in sight the next machine or shelf that opens; then the cheapest locked patch,
//   staff weighed at HireWeight of their price, the cashier at CashierWeight, and the cheapest one meanwhile when
//   saving up would take longer than SavingSeconds; an upgrade only while it costs at most UpgradeShare of the next
//   patch, or once every patch is open); fetch the money from the register when it makes something affordable; serve
//   customers ready to pay (at least ServeAtOnce of them); lay a carried stack on a shelf that takes it; fetch products
//   for the shelf that needs them most; serve whoever queues; collect the money; else wait at the register.
class GoalPlanner {
public:
    // An upgrade is bought before the next patch only while it costs at most this share
    // of that patch's weighed price.
    static constexpr float UpgradeShare = 0.5f;
    // Hiring patches are weighed at this share of their price against machines and shelves.
    static constexpr float HireWeight = 0.5f;
    // A product's price level pays on every sale from then on: among the upgrades, its price
    // is weighed at this share.
    static constexpr float PriceUpgradeWeight = 0.4f;
    // The cashier frees the player from the register: weighed lower still.
    static constexpr float CashierWeight = 0.35f;
    // When the chosen patch is further than this many game seconds of income away, the
    // cheapest patch in reach is bought meanwhile.
    static constexpr float SavingSeconds = 120.0f;
    // Customers ready to pay that call the player to the register before anything else;
    // fewer wait until the shelves are seen to.
    static constexpr int ServeAtOnce = 1;

    Goal Choose(const StoreView& view) const;

    // The purchase Choose would go for with this balance, if any.
    std::optional<Goal> Purchase(const StoreView& view, int balance) const;
    // Products that open shelves of this kind still have room for.
    static int ShelfRoom(const StoreView& view, ItemType item);
    // An open machine and an open shelf of the same kind: products can be sold.
    static bool HasIncome(const StoreView& view);
    // While there is no income: the first part to buy of the cheapest machine-and-shelf
    // pair that this balance pays in full; nullptr when none does.
    static const StationView* FirstIncome(const StoreView& view, int balance);

private:
    std::optional<Goal> Restock(const StoreView& view, bool onlyWhereCustomersWait) const;
    std::optional<Goal> PlaceStack(const StoreView& view) const;
};

}  // namespace game
