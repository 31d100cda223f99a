/*
 * Throws bursts of particles and moves them until their lifetime is over. Play and the loop timer
 * both go through Burst, which adds to the live list; Simulate ages, moves and removes particles
 * each frame, then decides whether to burst again or to end.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace engine {
namespace {
// A looping effect with no lifetime would burst every frame; this keeps it sane.
constexpr float ShortestLoop = 0.01f;
// Ages add up frame by frame; a particle this close to its lifetime has lived it.
constexpr float AgeSlack = 1e-5f;
}  // namespace

void ParticleEffect::OnEnabled() {
    if (PlayOnEnable) Play();
}

void ParticleEffect::OnDisabled() { Stop(true); }

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled()) return;
    _playing = true;
    Burst();
}

void ParticleEffect::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

glm::vec3 ParticleEffect::LaunchDirection() {
    glm::vec3 axis = glm::length(Direction) > 1e-6f ? glm::normalize(Direction) : glm::vec3(0, 1, 0);
    axis = glm::normalize(Owner().Rotation() * axis);
    // The helper must not be nearly parallel to the axis, or the cross product would be close to
    // zero and could not be normalised. For an upward axis the X axis is used instead.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);

    Random& random = GetWorld().Rand();
    // Uniform over the cone's cap: cos(theta) uniform between cos(spread) and 1.
    const float spread = glm::radians(std::clamp(Spread, 0.0f, 180.0f));
    // A spread of 45 degrees draws the cosine from about 0.707 to 1; 180 degrees draws from -1 to
    // 1, the whole sphere.
    const float cosTheta = random.Range(std::cos(spread), 1.0f);
    // Rounding could make the difference slightly negative, and its square root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleEffect::Burst() {
    const glm::vec3 origin = Owner().Position();
    const int count = std::max(0, Count);
    _particles.reserve(_particles.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.Position = origin;
        p.Velocity = LaunchDirection() * Speed;
        p.Colour = Colour;
        p.Size = Size;
        p.Lifetime = std::max(0.0f, Lifetime);
        _particles.push_back(p);
    }
    ++_bursts;
    _sinceBurst = 0.0f;
}

void ParticleEffect::Simulate(float dt) {
    for (Particle& p : _particles) {
        p.Age += dt;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.Velocity.y -= Gravity * dt;
        p.Position += p.Velocity * dt;
        const float life = p.Lifetime > 0.0f ? std::clamp(1.0f - p.Age / p.Lifetime, 0.0f, 1.0f) : 0.0f;
        // Computed from the effect's alpha, not the particle's last one, so the fade does not
        // compound: an alpha of 0.8 is 0.4 at half life.
        p.Colour.a = Colour.a * life;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age + AgeSlack >= p.Lifetime; });

    // A stopped effect gets this far too, so its remaining particles keep flying.
    if (!_playing) return;
    if (Loop) {
        _sinceBurst += dt;
        // Comes after the ageing and removal above, so new particles start at age 0 and first move
        // in the next step.
        if (_sinceBurst + AgeSlack >= std::max(ShortestLoop, Lifetime)) Burst();
    } else if (_particles.empty()) {
        _playing = false;
    }
}

void ParticleEffect::OnUpdate() { Simulate(GetWorld().DeltaTime()); }

}  // namespace engine
