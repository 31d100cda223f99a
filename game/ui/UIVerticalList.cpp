/*
 * Places the active children in a grid and shrinks the list when it would overflow its parent.
 * Everything is recomputed from the current sizes, so children switched on or off need no notice.
 */
#include "game/ui/UIVerticalList.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace game {

void UIVerticalList::Arrange() {
    const int columns = std::max(1, Columns);
    auto* own = GetComponent<engine::UiRect>();
    const float width = own ? own->SizeDelta.x : 0.0f;
    const float columnWidth = width / static_cast<float>(columns);
    float top = 0.0f;
    float rowHeight = 0.0f;
    int column = 0;
    for (engine::Object* child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<engine::UiRect>();
        if (!rect) continue;
        // Pinned to the list's top edge, centred in its column.
        rect->AnchorMin = {0.5f, 1.0f};
        rect->AnchorMax = {0.5f, 1.0f};
        rect->Pivot = {0.5f, 1.0f};
        // Measured from the list's centre: width 300 in two columns gives -75 and 75.
        const float x = (static_cast<float>(column) + 0.5f) * columnWidth - width * 0.5f;
        rect->AnchoredPosition = {x, -top};
        rowHeight = std::max(rowHeight, rect->SizeDelta.y);
        if (++column == columns) {
            top += rowHeight + Spacing;
            rowHeight = 0.0f;
            column = 0;
        }
    }
    const float extent = top + rowHeight;
    engine::Object* parent = Owner().Parent();
    auto* window = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    // Without a laid-out parent there is no height to compare with, so the scale is left alone.
    if (!window || !window->LaidOut()) return;
    const float room = window->Size().y;
    // Rows 800 high in a room of 600 scale to 0.75; a list that fits again goes back to 1.
    const float scale = extent > room && extent > 0.0f ? room / extent : 1.0f;
    Owner().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace game
