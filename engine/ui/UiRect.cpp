/*
 * Turns anchors, pivot and size into a rectangle around the object's pivot, and writes the pivot's
 * place back to the object. ApplyLayout takes the parent's rectangle and stores the results that
 * the other methods use; the window bounds are filled in by UiTree, a friend.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/UiLayout.h"

namespace engine {

bool UiRect::ContainsScreenPoint(glm::vec2 p) const {
    return _onScreen && p.x >= _screenRect.x && p.y >= _screenRect.y && p.x <= _screenRect.x + _screenRect.z &&
           p.y <= _screenRect.y + _screenRect.w;
}

void UiRect::SetSizeWithCurrentAnchors(glm::vec2 size) {
    SizeDelta = UiLayout::SizeDeltaFor(size, _parentSize, AnchorMin, AnchorMax);
    // Keep the answers right until the next layout.
    _min = -size * Pivot;
    _max = size * (glm::vec2(1.0f) - Pivot);
}

glm::vec2 UiRect::ScreenPosition() const { return glm::vec2(Owner().Position()); }

void UiRect::SetScreenPosition(glm::vec2 windowPixels) { Owner().SetPosition({windowPixels, Owner().Position().z}); }

void UiRect::ApplyLayout(glm::vec2 parentMin, glm::vec2 parentMax) {
    Object& o = Owner();
    // With (10, 0) written last time and (15, 0) found now, AnchoredPosition grows by (5, 0).
    // Before the first layout _written is zero, so the whole local position is added.
    const glm::vec3 local = o.LocalPosition();
    // Someone moved the object since the last layout: keep the move.
    AnchoredPosition += glm::vec2(local) - _written;
    const UiPlacement placed =
        UiLayout::Place(parentMin, parentMax, AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta);
    _min = placed.Min;
    _max = placed.Max;
    _parentSize = parentMax - parentMin;
    _written = placed.PivotPosition;
    if (local.x != placed.PivotPosition.x || local.y != placed.PivotPosition.y)
        o.SetLocalPosition({placed.PivotPosition, local.z});
    _laidOut = true;
}

}  // namespace engine
