#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// How much of an image is shown (UiImage.Fill, UiImage.FillAmount).
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

// Where a command is drawn: over the frame in window pixels, or in the 3D scene.
enum class UiSpace { Screen = 0, World = 1 };

// One quad of the widget draw list.
//
// The quad is the rectangle Min..Max in its own plane (x right, y up). Model maps a point
// (x, y, 0, 1) of that plane to
//   - Screen: window pixels, x right and y down from the top-left corner (z unused; draw
//     with an orthographic projection of the window, no depth test, no face culling,
//     since the y flip reverses the winding);
//   - World: world metres (draw after the opaque scene with the depth test on and depth
//     writes off, no face culling; floor labels lie just above the floor).
// Colour multiplies the picture (straight alpha: src-alpha, one-minus-src-alpha blending);
// without a picture the quad is a solid Colour. UvMin and UvMax are the texture
// coordinates at Min and Max, v = 0 being the picture's first (top) row of Pixels, so an
// upright full picture has UvMin (0, 1) and UvMax (1, 0).
// A fill other than None hides part of the quad; UiFill::Covers says exactly which part
// (a fragment shader can do the same test with the quad's 0..1 coordinates).
struct UiDrawCommand {
    UiSpace Space = UiSpace::Screen;
    glm::mat4 Model{1.0f};
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f, 1.0f};
    glm::vec2 UvMax{1.0f, 0.0f};
    glm::vec4 Colour{1.0f};
    std::shared_ptr<const Picture> Texture;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;
    int FillOrigin = 0;
    bool FillClockwise = true;

    // Corner i of the quad through Model: 0 (Min.x, Min.y), 1 (Max.x, Min.y),
    // 2 (Max.x, Max.y), 3 (Min.x, Max.y).
    glm::vec3 Corner(int i) const;
};

}  // namespace engine
