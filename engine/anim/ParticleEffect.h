#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Particle.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst of particles thrown from the object's position: `Count` of them at `Speed` in
// random directions within `Spread` degrees of `Direction` (the object's local axes), pulled
// down by `Gravity`, each living `Lifetime` seconds. Simulated in world space on every frame
// update from the world's random source, so a seed replays the same burst.
class ParticleEffect : public Component {
public:
    // Scene fields.
    int Count = 20;
    float Speed = 3.0f;  // metres per second at launch
    glm::vec4 Colour{1.0f};
    float Size = 0.15f;     // metres across
    float Lifetime = 1.0f;  // seconds
    float Gravity = 9.81f;  // metres per second squared, downwards (world -Y)
    float Spread = 45.0f;   // half-angle of the launch cone in degrees; 180 is all round
    glm::vec3 Direction{0.0f, 1.0f, 0.0f};
    bool PlayOnEnable = false;
    bool Loop = false;  // a new burst every Lifetime seconds until stopped

    // Fires a burst now (on top of any particles still alive). Does nothing while the
    // object is inactive or the component disabled.
    void Play();
    // Stops further bursts; the live particles fly on unless `clear`.
    void Stop(bool clear = false);
    // True from Play until Stop, or for a one-shot burst until its last particle died.
    bool IsPlaying() const { return _playing; }
    bool IsAlive() const { return !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    int BurstCount() const { return _bursts; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Burst();
    glm::vec3 LaunchDirection();
    void Simulate(float dt);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _sinceBurst = 0.0f;
    int _bursts = 0;
};

}  // namespace engine
