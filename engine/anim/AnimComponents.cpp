/*
 * Ties the field names used in scene files to the members of the two animation components. The
 * strings are part of the scene format, so renaming one means changing the scenes that use it.
 * Playback state, such as the current time or the live particles, is not described.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    Describe<Animator>("Animator")
        .Field("DefaultState", &Animator::DefaultState)
        .Field("Speed", &Animator::Speed)
        .Field("StateLength", &Animator::StateLength)
        .Field("Loop", &Animator::Loop);
    Describe<ParticleEffect>("ParticleEffect")
        .Field("Count", &ParticleEffect::Count, 0, 10000)
        .Field("Speed", &ParticleEffect::Speed)
        .Field("Colour", &ParticleEffect::Colour)
        .Field("Size", &ParticleEffect::Size)
        .Field("Lifetime", &ParticleEffect::Lifetime)
        .Field("Gravity", &ParticleEffect::Gravity)
        .Field("Spread", &ParticleEffect::Spread)
        .Field("Direction", &ParticleEffect::Direction)
        .Field("PlayOnEnable", &ParticleEffect::PlayOnEnable)
        .Field("Loop", &ParticleEffect::Loop);
}

}  // namespace engine
