#pragma once
#include "game/stations/Item.h"

namespace game {

// The comic of the first store area; comics lie thin on a stack.
class SpidermanComic : public Item {
public:
    static constexpr float StackHeight = 0.1f;
    float Height() const override { return StackHeight; }
};

}  // namespace game
