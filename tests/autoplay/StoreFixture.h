#pragma once
#include <string>

#include "game/autoplay/StoreView.h"

// A small made-up store for the planner: a register with its money pile, a trash box, two
// comic shelves and one figure shelf, a comic machine and a figure machine (all open), an
// offered patch and a hidden one, an upgrader pad and two menu entries. Nothing waits,
// nobody carries anything, the balance is 0.
game::StoreView SmallStore();

// The station of that name; fails the test when there is none.
game::StationView& Station(game::StoreView& view, const std::string& name);
std::uint64_t IdOf(const game::StoreView& view, const std::string& name);
