#pragma once
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// Recast crashes or loops on NaN and infinite input; every number is checked first.
inline bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool IsFinite(const glm::mat4& m) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(m[column][row])) return false;
    return true;
}

}  // namespace engine
