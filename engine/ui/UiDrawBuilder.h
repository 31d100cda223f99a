#pragma once
#include <string>
#include <unordered_set>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace engine {

class PictureLibrary;
class TextRenderer;
struct UiNode;

// Turns a laid-out tree into draw commands: per object its image, then its text, then
// (while steering) its joystick. A picture or font that cannot be had is reported once in
// the log and drawn as a magenta quad (pictures) or left out (text), so a broken widget
// shows without stopping the game.
class UiDrawBuilder {
public:
    UiDrawBuilder(PictureLibrary& pictures, TextRenderer& text) : _pictures(pictures), _text(text) {}

    void Build(const UiTree& tree, UiDrawList& out);

private:
    void AddImage(const UiNode& node, UiDrawList& out);
    void AddSliced(const UiNode& node, const UiDrawCommand& base, UiDrawList& out);
    void AddText(const UiNode& node, UiDrawList& out);
    void AddJoystick(const UiNode& node, UiDrawList& out);
    void Report(const std::string& what, const std::string& error);

    PictureLibrary& _pictures;
    TextRenderer& _text;
    std::unordered_set<std::string> _reported;
};

}  // namespace engine
