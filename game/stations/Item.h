#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"
#include "game/core/ItemType.h"

namespace game {

class ItemPlacer;

// A product of the store. Each of the nine kinds is its own class and differs only by the
// height one item adds to a carried stack.
class Item : public engine::Component {
public:
    // Sale price; the pool writes it from the kind's base price and price level.
    int Cost = 0;
    engine::Ref<engine::Rigidbody> Rigidbody;
    // Every collider of the item, switched on and off together.
    std::vector<engine::Ref<engine::Collider>> Colliders;
    game::AreaType AreaType = game::AreaType::None;
    ItemType Type = ItemType::None;
    // The shelf slot the item occupies, if any.
    engine::Ref<ItemPlacer> Placer;
    // Name of the kind's icon in the picture library.
    std::string ItemSprite;

    virtual float Height() const = 0;
    // Switches every collider of the item on.
    void EnableColliders();
    // Sets the gravity and kinematic switches of the item's body, when it has one.
    void SetBody(bool gravity, bool kinematic);
};

}  // namespace game
