/*
 * Marks the owner to survive scene loads as soon as it is created.
 */
#include "game/core/DoNotDestroyThat.h"

#include "engine/scene/World.h"

namespace game {

void DoNotDestroyThat::OnCreated() { GetWorld().KeepAcrossLoads(Owner()); }

}  // namespace game
