#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class CanvasRenderMode { Screen = 0, World = 1 };

// The root of a tree of widgets. Every object under it with a UiRect is laid out inside
// its parent's rectangle; UiImage, UiText, UiButton and Joystick on those objects are
// drawn and take input.
//
// Screen canvas: covers the window. Its units are reference pixels: with the reference
// resolution (1080 x 1920, portrait), one unit is `ScaleFor(window)` window pixels:
//   scale = 2 ^ lerp(log2(window.w / ref.w), log2(window.h / ref.h), MatchWidthOrHeight)
// so 0 keeps the reference width across the window, 1 keeps the reference height, and
// 0.5 (the default) balances both on a log scale, which suits portrait and landscape
// windows alike. The service places the canvas object at the window centre, scaled by
// (scale, -scale, 1), so the world position of any screen widget is its position in
// window pixels, x right and y down from the top-left corner: the space of pointer input
// and of Camera::WorldToScreenPoint. (Inside the canvas, widget planes keep y up.)
// Screen canvases draw over the frame in SortOrder (lower first), then in the order
// they were enabled.
//
// World canvas: lies in the 3D scene as its object's transform puts it; one canvas unit
// is one unit of the object's local space (scale the object by 0.01 for centimetre
// units). Its rectangle is its UiRect's SizeDelta around its Pivot. Drawn with depth.
//
// A Canvas below another canvas acts as a plain container of the outer one.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::Screen;
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.5f;
    int SortOrder = 0;

    static float ScaleFactor(glm::vec2 window, glm::vec2 reference, float match);
    // Window pixels per canvas unit for a screen canvas.
    float ScaleFor(glm::ivec2 window) const;

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
