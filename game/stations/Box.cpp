#include "game/stations/Box.h"

namespace game {

void Box::ReturnPool() {
    IsFull = false;
    Owner().SetActive(false);
}

}  // namespace game
