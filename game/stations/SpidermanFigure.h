#pragma once
#include "game/stations/Item.h"

namespace game {

// The hero figure of the first store area; figures stand tall on a stack.
class SpidermanFigure : public Item {
public:
    static constexpr float StackHeight = 0.7f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
