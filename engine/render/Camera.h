#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// A perspective camera looking along its object's +Z, with +X to the right of the screen
// and +Y up. Works without a GPU: widgets and game code use it headless too.
class Camera : public Component {
public:
    float FieldOfView = 60.0f;  // vertical, degrees
    float Near = 0.3f;
    float Far = 1000.0f;
    glm::vec4 ClearColour{0.80f, 0.88f, 0.93f, 1.0f};
    // Marks the main camera when a scene has several.
    bool Main = false;

    // The flagged main camera if one is active and enabled, else the first active one.
    static Camera* FindMain(const World& world);

    // Screen size in pixels: the one set here, else the platform's drawable size, else
    // the portrait default 540x960.
    glm::ivec2 ViewportSize() const;
    void SetViewportSize(glm::ivec2 size) { _viewport = size; }
    void ClearViewportSize() { _viewport.reset(); }
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixels with the origin at the top-left; z is the distance in front of the camera
    // along its forward axis (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through a pixel (top-left origin).
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    // The matrices as last worked out, and what they were worked out from: every overhead
    // panel asks for a screen point every physics step, mostly with nothing changed.
    struct Matrices {
        std::uint64_t Version = ~std::uint64_t{0};
        float FieldOfView = 0.0f;
        float Near = 0.0f;
        float Far = 0.0f;
        glm::ivec2 Size{0};
        glm::mat4 View{1.0f};
        glm::mat4 Projection{1.0f};
    };
    const Matrices& Current() const;

    std::optional<glm::ivec2> _viewport;
    mutable Matrices _matrices;
};

}  // namespace engine
