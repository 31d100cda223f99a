#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ItemPlacer;
class MoneyInteractable;

// One money bill: collectable on a money pile, or decorative in a payment animation.
class Money : public engine::Component {
public:
    // The pile the bill lies on or is flying to.
    engine::Ref<MoneyInteractable> moneyInteractable;
    // The pile spot the bill occupies.
    engine::Ref<game::ItemPlacer> ItemPlacer;

    // The value of one bill.
    static constexpr int MoneyAmount = 1;
};

}  // namespace game
