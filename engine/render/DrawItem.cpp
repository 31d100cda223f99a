#include "engine/render/DrawItem.h"

#include <algorithm>

namespace engine {

void DrawItem::ComputeBounds() {
    const glm::mat4& m = Instance.Model;
    Centre = glm::vec3(m[3]);
    // Every unit shape fits in a sphere of radius sqrt(3)/2; the longest axis bounds the rest.
    const float longest =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    Radius = longest * 0.8661f;
}

}  // namespace engine
