/*
 * Schedules the owner's destruction in OnStart, so delay must be set before then.
 */
#include "game/core/AutoDestroy.h"

#include "engine/scene/World.h"

namespace game {

void AutoDestroy::OnStart() {
    Invoke("AutoDestroy", delay, [this] { GetWorld().Destroy(Owner()); });
}

}  // namespace game
