#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CashRegister;
class ItemPlacer;

// A gift box of the cash register: handed to a customer at checkout and put back when the
// customer has left the store. The component sits on the box's own object (GiftBox), so
// putting it back also brings back and hides what the customer carried.
class Box : public engine::Component {
public:
    engine::Ref<game::CashRegister> CashRegister;
    // In use, from its payment until its customer has left.
    bool IsFull = false;
    engine::Ref<engine::Object> GiftBox;
    // The lid, and its anchors when open and when closed.
    engine::Ref<engine::Object> BoxHead;
    engine::Ref<engine::Object> BoxOpenHeadParent;
    engine::Ref<engine::Object> BoxCloseHeadParent;
    // Where the products drop in.
    engine::Ref<ItemPlacer> BoxItemPlacer;

    // Frees the box: back under its register's BoxParent, at rest, switched off.
    void ReturnPool();
};

}  // namespace game
