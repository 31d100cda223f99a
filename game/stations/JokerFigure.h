#pragma once
#include "game/stations/Item.h"

namespace game {

// The villain figure of the second store area; figures stand tall on a stack.
class JokerFigure : public Item {
public:
    static constexpr float StackHeight = 0.7f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
