#include "engine/ui/UiNode.h"

#include <cmath>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

bool UiNode::TakesTaps() const { return Button || (Image && Image->RaycastTarget) || (Text && Text->RaycastTarget); }

bool UiNode::Contains(glm::vec2 windowPixels) const {
    if (!OnScreen) return false;
    // The plane's x and y axes as they land on the window; z plays no part on screen.
    const glm::mat2 axes{glm::vec2(HitMatrix[0]), glm::vec2(HitMatrix[1])};
    const float det = glm::determinant(axes);
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 local = glm::inverse(axes) * (windowPixels - glm::vec2(HitMatrix[3]));
    return local.x >= Min.x && local.x <= Max.x && local.y >= Min.y && local.y <= Max.y;
}

}  // namespace engine
