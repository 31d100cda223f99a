#pragma once
#include "engine/scene/Component.h"

namespace game {

// One money bill: collectable on a money pile, or decorative in a payment animation.
class Money : public engine::Component {
public:
    // The value of one bill.
    static constexpr int MoneyAmount = 1;
};

}  // namespace game
