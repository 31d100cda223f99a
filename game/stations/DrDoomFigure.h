#pragma once
#include "game/stations/Item.h"

namespace game {

// The villain figure of the third store area; figures stand tall on a stack.
class DrDoomFigure : public Item {
public:
    static constexpr float StackHeight = 0.7f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
