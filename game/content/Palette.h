#pragma once

#include <glm/glm.hpp>

namespace game {

// Colour arithmetic for the pictures the game paints.
class Palette {
public:
    // 0xrrggbb with an alpha.
    static glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    // Darker (k < 1) or brighter, alpha kept.
    static glm::vec4 Shade(glm::vec4 c, float k) { return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a}; }
    // Towards white by k (0..1), alpha kept.
    static glm::vec4 Lighten(glm::vec4 c, float k) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), k), c.a}; }
};

}  // namespace game
