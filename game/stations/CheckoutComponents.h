#pragma once

namespace game {

// Describes the checkout's components for scene files and state dumps: the level manager,
// customers' own fields, the cashier, the register with its gift boxes, money piles and
// bills, and the tutorial money.
void RegisterCheckoutComponents();

}  // namespace game
