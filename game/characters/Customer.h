#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/characters/AICharacter.h"
#include "game/stations/ItemPlacer.h"

namespace game {

// A shopper. The pool shows exactly one of its alternative looks each time it comes out.
class Customer : public AICharacter {
public:
    // The most products a customer may want.
    int BaseCapacity = 1;
    // Alternative looks (bodies, hair); one is switched on at each spawn.
    std::vector<engine::Ref<engine::Object>> Hots;
    // The spot it holds at its shelf.
    engine::Ref<ItemPlacer> ShelfPlacer;
};

}  // namespace game
