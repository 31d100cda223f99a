#include "engine/ui/UiLayout.h"

namespace engine {

UiPlacement UiLayout::Place(glm::vec2 parentMin, glm::vec2 parentMax, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 parentSize = parentMax - parentMin;
    const glm::vec2 a0 = parentMin + parentSize * anchorMin;
    const glm::vec2 a1 = parentMin + parentSize * anchorMax;
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    UiPlacement out;
    out.PivotPosition = a0 + (a1 - a0) * pivot + anchoredPosition;
    out.Min = -size * pivot;
    out.Max = size * (glm::vec2(1.0f) - pivot);
    return out;
}

glm::vec2 UiLayout::SizeDeltaFor(glm::vec2 size, glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    return size - parentSize * (anchorMax - anchorMin);
}

void UiLayout::FitAspect(float aspect, glm::vec2& min, glm::vec2& max) {
    const glm::vec2 size = max - min;
    if (aspect <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    glm::vec2 fitted = size;
    if (size.x / size.y > aspect)
        fitted.x = size.y * aspect;
    else
        fitted.y = size.x / aspect;
    const glm::vec2 centre = (min + max) * 0.5f;
    min = centre - fitted * 0.5f;
    max = centre + fitted * 0.5f;
}

}  // namespace engine
