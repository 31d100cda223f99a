/*
 * Frees a gift box after use, moving it back under its register and hiding it.
 */
#include "game/stations/Box.h"

#include "game/stations/CashRegister.h"

namespace game {

void Box::ReturnPool() {
    IsFull = false;
    engine::Object& box = Owner();
    game::CashRegister* cashRegister = CashRegister.Get();
    if (engine::Object* parent = cashRegister ? cashRegister->BoxParent.Get() : nullptr) {
        box.SetParent(parent, false);
        box.SetLocalPosition(glm::vec3(0.0f));
        box.SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // Runs even without a register or parent, so the box is hidden wherever it hangs.
    box.SetActive(false);
}

}  // namespace game
