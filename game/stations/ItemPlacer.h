#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// One slot: a place on a shelf, a spot to stand at a station, a place on a money pile or
// in a gift box. Its transform is the slot.
class ItemPlacer : public engine::Component {
public:
    // Occupied or reserved.
    bool IsItFull = false;
    // Scene data only; nothing reads it.
    engine::Ref<ItemPlacer> Placer;
};

}  // namespace game
