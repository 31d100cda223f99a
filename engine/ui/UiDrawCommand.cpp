#include "engine/ui/UiDrawCommand.h"

namespace engine {

glm::vec3 UiDrawCommand::Corner(int i) const {
    const glm::vec2 p(i == 1 || i == 2 ? Max.x : Min.x, i >= 2 ? Max.y : Min.y);
    return glm::vec3(Model * glm::vec4(p, 0.0f, 1.0f));
}

}  // namespace engine
