#pragma once
#include "engine/scene/Component.h"

namespace game {

// Lays the active children of its object out from the top down, Columns to a row (left
// to right), each row as high as its tallest child, with Spacing between rows; hidden
// children leave no gap. When the rows reach lower than the parent's rectangle, the
// object is scaled down about its pivot so the whole list stays in view. The list's own
// rectangle (its height) is left to its owner.
class UIVerticalList : public engine::Component {
public:
    int Columns = 1;
    float Spacing = 0.0f;

    // Places the children now (it also runs every frame).
    void Arrange();
    void OnLateUpdate() override { Arrange(); }
};

}  // namespace game
