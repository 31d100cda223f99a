#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class World;

// The sun: a directional light shining along its object's +Z, with the scene's ambient
// colour and a soft shadow map that follows the main camera.
class Light : public Component {
public:
    glm::vec4 Colour{1.0f, 0.97f, 0.92f, 1.0f};
    float Intensity = 0.65f;
    glm::vec4 AmbientColour{0.46f, 0.48f, 0.54f, 1.0f};
    bool Shadows = true;
    // 1: shadowed ground gets no direct light; lower keeps shadows soft and coloured.
    float ShadowStrength = 0.6f;
    // Half the side of the square, around the camera's focus, that casts shadows (metres).
    float ShadowDistance = 20.0f;
    // Radius of the soft edge in shadow-map texels. Up to 1, one filtered lookup per pixel
    // (the edge blends over one texel); more spreads four lookups that far, which costs the
    // pixel stage a good deal under software GL.
    float ShadowSoftness = 1.0f;

    // The first light that is active and enabled.
    static Light* FindMain(const World& world);
    // Unit vector the light travels along.
    glm::vec3 Direction() const;
};

}  // namespace engine
