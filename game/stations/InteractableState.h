#pragma once

namespace game {

// A station's life: locked and waiting to be bought, or bought and working.
enum class InteractableState {
    Passive = 0,
    Active = 1,
};

}  // namespace game
