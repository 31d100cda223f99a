#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class Joystick;
class Object;
class UiButton;
class UiRect;

// Lays out every active object of the given canvases and lists them in drawing order:
// world canvases first, then screen canvases by SortOrder; inside a canvas depth first,
// a parent before its children, siblings in order (later is on top).
//
// The list of nodes and their widgets is kept while the canvases' subtrees keep their shape
// (the version the caller passes: one that changes with any of them, such as the newest
// Object::SubtreeVersion of the canvases, or World::StructureVersion); a build then only lays out
// again the nodes whose object moved, whose rectangle or pressed state changed, or whose
// parent was laid out again. When the shape changed, only the canvases whose subtree
// changed (Object::SubtreeVersion) are gathered and laid out anew; the others keep theirs.
class UiTree {
public:
    // World text is rendered at this many picture pixels per metre.
    static constexpr float WorldTextPixelsPerMetre = 256.0f;

    // Without a structure version (0) everything is gathered and laid out again.
    void Build(const std::vector<Canvas*>& canvases, glm::ivec2 screenSize, std::uint64_t structureVersion = 0);
    const std::vector<UiNode>& Nodes() const { return _nodes; }
    // The joysticks of screen canvases, as last gathered (checked: safe to read while the
    // nodes themselves may be out of date).
    const std::vector<Ref<Joystick>>& Sticks() const { return _sticks; }
    glm::ivec2 ScreenSize() const { return _screen; }
    // How many nodes the last build laid out (all of them when it gathered them anew).
    std::size_t LaidOutLastBuild() const { return _laidOut; }

    // The top-most tap-taking widget of a screen canvas under the point, or null.
    const UiNode* HitTest(glm::vec2 windowPixels) const;
    const UiNode* Find(const Object& owner) const;

private:
    // What a node's layout depends on besides its parent, as it was when last laid out.
    struct Inputs {
        int Parent = -1;            // index of the parent node; -1 for a canvas
        UiRect* Written = nullptr;  // the rectangle that receives the results (enabled or not)
        std::uint64_t TransformVersion = 0;
        glm::vec2 AnchorMin{0.0f}, AnchorMax{0.0f}, Pivot{0.0f}, Anchored{0.0f}, SizeDelta{0.0f};
        bool Pressed = false;
        // A canvas's: the screen and its scale it was placed for.
        glm::ivec2 Screen{0};
        float Scale = 0.0f;
    };

    void Gather(Object& object, int parent, Canvas& root);
    // Lays out node `index` from its parent (or its canvas); false when nothing changed.
    bool Place(std::size_t index, bool parentChanged, bool everything);
    void PlaceRoot(UiNode& node);
    bool Unchanged(const UiNode& node, const Inputs& in) const;
    void Remember(const UiNode& node, Inputs& in) const;
    void WriteResults(const UiNode& node, UiRect& rect) const;
    void PlaceScreenCanvas(Canvas& canvas, float scale);

    std::vector<UiNode> _nodes;
    std::vector<Inputs> _inputs;
    std::vector<char> _changed;
    std::vector<char> _fresh;  // gathered by this build: laid out whatever changed
    // Per canvas of _order: its Object::SubtreeVersion when gathered, its first node.
    std::vector<std::uint64_t> _stamps;
    std::vector<std::size_t> _first;
    // The last build's, while the next one copies what it keeps (scratch otherwise).
    std::vector<UiNode> _prevNodes;
    std::vector<Inputs> _prevInputs;
    std::vector<Canvas*> _prevOrder;
    std::vector<std::uint64_t> _prevStamps;
    std::vector<std::size_t> _prevFirst;
    std::vector<Ref<Joystick>> _sticks;
    std::vector<Canvas*> _order;      // canvases in drawing order, as last gathered
    std::vector<Canvas*> _nextOrder;  // scratch
    std::uint64_t _structure = 0;
    bool _gathered = false;
    std::size_t _laidOut = 0;
    glm::ivec2 _screen{0};
};

}  // namespace engine
