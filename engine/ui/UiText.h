#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class TextAlign { Left = 0, Centre = 1, Right = 2 };
enum class TextVerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

// Text in its UiRect, DejaVu Sans (Bold when asked), one line per '\n'. FontSize is in
// canvas units (the line height the font is made for); lines wider than the rectangle
// run over its edges.
class UiText : public Component {
public:
    std::string Text;
    float FontSize = 48.0f;
    glm::vec4 Colour{1.0f};
    TextAlign Align = TextAlign::Centre;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    bool Bold = false;
    bool RaycastTarget = false;
};

}  // namespace engine
