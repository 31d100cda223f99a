#pragma once
#include <glm/glm.hpp>

namespace engine {

class Object;
class Canvas;
class UiRect;
class UiImage;
class UiText;
class UiButton;
class Joystick;

// One laid-out object of a canvas in one frame (raw pointers: valid only until the
// scene changes, so a tree is rebuilt every time it is used).
struct UiNode {
    Object* Owner = nullptr;
    Canvas* Root = nullptr;
    bool OnScreen = false;
    // The object's plane (canvas units, y up) to window pixels (y down) for screen
    // canvases or to world metres for world canvases; DrawMatrix adds pressed looks.
    glm::mat4 HitMatrix{1.0f};
    glm::mat4 DrawMatrix{1.0f};
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    // Screen: window pixels per canvas unit. World: picture pixels per unit for text.
    float PixelsPerUnit = 1.0f;
    UiRect* Rect = nullptr;
    UiImage* Image = nullptr;
    UiText* Text = nullptr;
    UiButton* Button = nullptr;
    Joystick* Stick = nullptr;
    // The nearest enabled button at or above this object.
    UiButton* Enclosing = nullptr;

    // Widgets that catch taps: buttons and images or texts marked RaycastTarget.
    bool TakesTaps() const;
    bool Contains(glm::vec2 windowPixels) const;
};

}  // namespace engine
