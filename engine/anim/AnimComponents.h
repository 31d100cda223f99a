#pragma once

namespace engine {

// Describes Animator and ParticleEffect for scene files. Safe to call more than once.
void RegisterAnimComponents();

}  // namespace engine
