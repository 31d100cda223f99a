#include "game/stations/Item.h"

namespace game {

void Item::EnableColliders() {
    for (auto& ref : Colliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(true);
}

}  // namespace game
