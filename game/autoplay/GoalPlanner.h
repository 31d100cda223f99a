#pragma once
#include <optional>

#include "game/autoplay/Goal.h"
#include "game/autoplay/StoreView.h"

namespace game {

// Chooses what the autoplay player does next, as a sensible player would, from a copy of
// the store's state only (so it can be tried on made-up stores). In order:
//   start the game; pick up the tutorial money; buy what can be paid (while nothing sells
//   yet, the cheapest machine and shelf of one kind and nothing else, or while no such
//   pair is in sight the next machine or shelf that opens; then, of everything on sale
//   (locked patches, pads, the menu's rows), the best buy by weighed price that the
//   balance and the income of late reach within SavingSeconds of the last purchase, or
//   the cheapest when none does, saving up for it meanwhile); fetch the money from the
//   register when it makes that purchase affordable; serve customers ready to pay (at
//   least ServeAtOnce of them); lay a carried stack on a shelf that takes it; fetch
//   products for the shelf that needs them most; serve whoever queues; collect the money;
//   else wait at the register.
class GoalPlanner {
public:
    // Hiring patches are weighed at this share of their price.
    static constexpr float HireWeight = 0.5f;
    // A product's price level pays on every sale from then on: weighed at this share.
    static constexpr float PriceUpgradeWeight = 0.4f;
    // Faster legs and bigger stacks, the player's and the staff's, carry more to the
    // shelves on every trip: the menu's workers tab is weighed at this share.
    static constexpr float StaffUpgradeWeight = 0.5f;
    // The cashier frees the player from the register: weighed lower still.
    static constexpr float CashierWeight = 0.35f;
    // The longest the player means to go between two purchases, in game seconds: a
    // purchase that saving up would put further off is passed over for the cheapest.
    static constexpr double SavingSeconds = 100.0;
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
