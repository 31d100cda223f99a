#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where an anchored rectangle lands inside its parent's rectangle.
struct UiPlacement {
    glm::vec2 PivotPosition{0.0f};  // in the parent's plane: the child's local x and y
    glm::vec2 Min{0.0f};            // the rectangle in the child's own plane (pivot at 0)
    glm::vec2 Max{0.0f};
};

// Anchored layout maths (all in canvas units, y up):
//   anchor corners  a0 = pMin + (pMax - pMin) * anchorMin,  a1 = likewise with anchorMax
//   size            = (a1 - a0) + sizeDelta
//   pivot position  = a0 + (a1 - a0) * pivot + anchoredPosition
//   own rectangle   = [-size * pivot, size * (1 - pivot)]
// Equal anchors pin a fixed-size rectangle to a point of the parent; spread anchors
// stretch it with the parent, sizeDelta then being how much larger it is.
class UiLayout {
public:
    static UiPlacement Place(glm::vec2 parentMin, glm::vec2 parentMax, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // The sizeDelta that gives a rectangle `size` with these anchors in that parent.
    static glm::vec2 SizeDeltaFor(glm::vec2 size, glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax);
    // `inner` (an aspect ratio, width / height) fitted inside min..max, centred.
    static void FitAspect(float aspect, glm::vec2& min, glm::vec2& max);
};

}  // namespace engine
