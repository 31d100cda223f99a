#pragma once

namespace game {

// Whether a station is still locked (waiting to be bought) or bought and working.
enum class InteractableState {
    Passive = 0,
    Active = 1,
};

}  // namespace game
