#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/stations/ItemPlacer.h"

namespace game {

// The two slot searches stations run over their ordered placer lists.
class PlacerSearch {
public:
    // The first free placer, flag untouched (the caller sets it when it fills the slot).
    static ItemPlacer* FirstFree(const std::vector<engine::Ref<ItemPlacer>>& placers);
    // The first free placer, claimed (flag set) before it is returned.
    static ItemPlacer* ClaimFirstFree(const std::vector<engine::Ref<ItemPlacer>>& placers);
};

}  // namespace game
