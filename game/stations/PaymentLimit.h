#pragma once

namespace game {

// A payment count-down is worked out from the balance as it starts. Another payment that
// runs meanwhile (two patches stood on at once, an upgrade bought from the menu) spends
// from the same balance, so a step must never take more than the balance still holds:
// the money would go below zero and the price be paid with money that is not there.
class PaymentLimit {
public:
    PaymentLimit() = delete;

    // The price left after a step from prevCost down to cost, limited to what the balance
    // holds now (nothing when it is empty or below zero).
    static int Clamp(int prevCost, int cost);
};

}  // namespace game
