#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ItemPlacer;

// A gift box of the cash register: handed to a customer at checkout and put back when the
// customer has left the store. The register's checkout builds on this.
class Box : public engine::Component {
public:
    // In use, from its payment until its customer has left.
    bool IsFull = false;
    engine::Ref<engine::Object> GiftBox;
    engine::Ref<engine::Object> BoxHead;
    engine::Ref<engine::Object> BoxOpenHeadParent;
    engine::Ref<engine::Object> BoxCloseHeadParent;
    engine::Ref<ItemPlacer> BoxItemPlacer;

    // Frees the box and switches it off.
    void ReturnPool();
};

}  // namespace game
