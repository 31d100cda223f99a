/*
 * Switches an item's physics parts through checked references, so a missing body or collider is
 * simply passed over.
 */
#include "game/stations/Item.h"

namespace game {

void Item::EnableColliders() {
    for (auto& ref : Colliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(true);
}

void Item::SetBody(bool gravity, bool kinematic) {
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        body->UseGravity = gravity;
        body->IsKinematic = kinematic;
    }
}

}  // namespace game
