#include "engine/ui/UiFill.h"

#include <cmath>

namespace engine {

bool UiFill::Covers(FillMethod method, float amount, int origin, bool clockwise, glm::vec2 st) {
    if (method == FillMethod::None || amount >= 1.0f) return true;
    if (amount <= 0.0f) return false;
    switch (method) {
        case FillMethod::Horizontal: return origin == 1 ? st.x >= 1.0f - amount : st.x <= amount;
        case FillMethod::Vertical: return origin == 1 ? st.y >= 1.0f - amount : st.y <= amount;
        case FillMethod::Radial360: {
            static const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            const glm::vec2 d = starts[((origin % 4) + 4) % 4];
            const glm::vec2 v = st - glm::vec2(0.5f);
            if (v.x == 0.0f && v.y == 0.0f) return true;
            // Anticlockwise angle from the start direction (y up), then flipped for clockwise.
            float a = std::atan2(d.x * v.y - d.y * v.x, glm::dot(d, v));
            if (clockwise) a = -a;
            constexpr float TwoPi = 6.28318530718f;
            if (a < 0.0f) a += TwoPi;
            return a <= amount * TwoPi;
        }
        case FillMethod::None: break;
    }
    return true;
}

}  // namespace engine
