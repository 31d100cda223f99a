#pragma once
#include "game/stations/Item.h"

namespace game {

// The comic of the second store area; comics lie thin on a stack.
class BatmanComic : public Item {
public:
    static constexpr float StackHeight = 0.1f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
