#pragma once
#include <glm/glm.hpp>

namespace engine {

// One live particle of a ParticleEffect, in world space, as the renderer draws it.
struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    glm::vec4 Colour{1.0f};  // the effect's colour, its alpha fading to 0 over the lifetime
    float Size = 0.1f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

}  // namespace engine
