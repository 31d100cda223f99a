#pragma once
#include "game/stations/Item.h"

namespace game {

// The comic of the third store area; comics lie thin on a stack.
class IronmanComic : public Item {
public:
    static constexpr float StackHeight = 0.1f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
