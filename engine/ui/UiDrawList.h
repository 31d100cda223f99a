#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawCommand.h"

namespace engine {

// What the renderer draws of the widgets in one frame, built by UiService in its
// OnDraw. WorldCommands go into the 3D pass (after opaque geometry, depth-tested) and
// ScreenCommands over the finished frame; each list is in drawing order, later on top.
class UiDrawList {
public:
    void Clear();
    void Add(UiDrawCommand command);

    const std::vector<UiDrawCommand>& WorldCommands() const { return _world; }
    const std::vector<UiDrawCommand>& ScreenCommands() const { return _screen; }
    std::size_t Size() const { return _world.size() + _screen.size(); }

    // The window size the screen commands were laid out for, in pixels.
    glm::ivec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    // Frame number of the world when the list was built.
    std::uint64_t Frame() const { return _frame; }
    void SetFrame(std::uint64_t frame) { _frame = frame; }

private:
    std::vector<UiDrawCommand> _world;
    std::vector<UiDrawCommand> _screen;
    glm::ivec2 _screenSize{0};
    std::uint64_t _frame = 0;
};

}  // namespace engine
