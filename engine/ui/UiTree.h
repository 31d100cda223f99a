#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class Object;
class UiButton;

// Lays out every active object of the given canvases and lists them in drawing order:
// world canvases first, then screen canvases by SortOrder; inside a canvas depth first,
// a parent before its children, siblings in order (later is on top).
class UiTree {
public:
    // World text is rendered at this many picture pixels per metre.
    static constexpr float WorldTextPixelsPerMetre = 256.0f;

    void Build(const std::vector<Canvas*>& canvases, glm::ivec2 screenSize);
    const std::vector<UiNode>& Nodes() const { return _nodes; }
    glm::ivec2 ScreenSize() const { return _screen; }

    // The top-most tap-taking widget of a screen canvas under the point, or null.
    const UiNode* HitTest(glm::vec2 windowPixels) const;
    const UiNode* Find(const Object& owner) const;

private:
    struct Parent {
        glm::mat4 Hit;
        glm::mat4 Draw;
        glm::vec2 Min;
        glm::vec2 Max;
        UiButton* Enclosing;
    };
    void Visit(Object& object, const Parent& parent, Canvas& root, float pixelsPerUnit, bool isRoot);
    void PlaceScreenCanvas(Canvas& canvas, float scale);

    std::vector<UiNode> _nodes;
    glm::ivec2 _screen{0};
};

}  // namespace engine
