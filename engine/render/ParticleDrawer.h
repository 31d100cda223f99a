#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GlShader;
class World;

// Draws the live particles of every ParticleEffect as soft round camera-facing dots,
// blended over the scene (depth-tested, no depth writes), in one instanced call.
class ParticleDrawer {
public:
    struct Instance {
        glm::vec4 CentreSize;  // xyz world position, w size in metres
        glm::vec4 Colour;
    };

    ParticleDrawer();
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    // Gathers the particles of live effects, GPU-free.
    static void Collect(const World& world, std::vector<Instance>& out);
    // Returns the number of particles drawn.
    int Draw(const World& world, const glm::mat4& viewProjection, const glm::mat4& cameraToWorld);
    void Forget();

private:
    std::vector<Instance> _instances;
    std::unique_ptr<GlShader> _shader;
    unsigned int _vao = 0, _corners = 0, _buffer = 0;
};

}  // namespace engine
