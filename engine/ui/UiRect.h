#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The layout rectangle of a widget object under a Canvas, in canvas units (y up).
// See UiLayout for the maths. The layout runs every frame (UiService) and writes the
// object's local x and y (its pivot in the parent's plane); z, rotation and scale stay
// the object's own, so tweens of scale or rotation act about the pivot. Moving the
// object by other means (a position tween, SetPosition, a "position" in the scene file)
// moves the widget: the change is added to AnchoredPosition at the next layout.
// Objects under a canvas without a UiRect take their parent's rectangle.
class UiRect : public Component {
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f, 100.0f};

    // Results of the last layout.
    bool LaidOut() const { return _laidOut; }
    // The rectangle in the object's own plane, pivot at the origin.
    glm::vec2 RectMin() const { return _min; }
    glm::vec2 RectMax() const { return _max; }
    glm::vec2 Size() const { return _max - _min; }
    // Bounds on the window in pixels (x, y of the top-left corner, width, height; y down);
    // zero for widgets of world canvases.
    glm::vec4 ScreenRect() const { return _screenRect; }
    bool ContainsScreenPoint(glm::vec2 windowPixels) const;

    // Sets SizeDelta so that the rectangle becomes `size` with the current anchors (as
    // wide and high as asked, whatever the parent).
    void SetSizeWithCurrentAnchors(glm::vec2 size);
    // Screen canvases: the pivot in window pixels (y down), and moving it there; the
    // same as the object's world Position x and y.
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 windowPixels);

private:
    friend class UiTree;
    void ApplyLayout(glm::vec2 parentMin, glm::vec2 parentMax);

    bool _laidOut = false;
    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    glm::vec2 _parentSize{0.0f};
    glm::vec2 _written{0.0f};  // local x, y the last layout wrote
    glm::vec4 _screenRect{0.0f};
    bool _onScreen = false;
};

}  // namespace engine
