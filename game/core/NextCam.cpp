/*
 * Waits LookSeconds after being enabled, then switches its own object off.
 */
#include "game/core/NextCam.h"

namespace game {

void NextCam::OnEnabled() { StartRoutine(SwitchOffLater()); }

engine::Routine NextCam::SwitchOffLater() {
    co_await engine::WaitSeconds{LookSeconds};
    Owner().SetActive(false);
}

}  // namespace game
