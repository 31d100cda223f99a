/*
 * Computes a canvas's window scale and keeps the UiService's list of canvases in step with
 * enabling and disabling.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 window, glm::vec2 reference, float match) {
    // An empty window or reference has no usable logarithm, so the scale falls back to 1.
    if (window.x <= 0.0f || window.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float byWidth = std::log2(window.x / reference.x);
    const float byHeight = std::log2(window.y / reference.y);
    // A 540 x 1920 window against 1080 x 1920 gives -1 and 0; match 0.5 yields 2^-0.5, about 0.71.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::ScaleFor(glm::ivec2 window) const {
    return ScaleFactor(glm::vec2(window), ReferenceResolution, MatchWidthOrHeight);
}

void Canvas::OnEnabled() {
    if (auto* ui = GetWorld().FindService<UiService>()) ui->AddCanvas(*this);
}

void Canvas::OnDisabled() {
    if (auto* ui = GetWorld().FindService<UiService>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
