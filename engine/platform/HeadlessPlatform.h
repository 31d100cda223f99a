#pragma once
#include <functional>

#include "engine/platform/Platform.h"

namespace engine {

// The platform of tests and of the headless game: no window, no GL, no sound device. The
// input stays empty unless a feed fills it at the start of every frame (an input script,
// a recording, the autoplay player).
class HeadlessPlatform : public Platform {
public:
    using InputFeed = std::function<void(const World&, InputState&)>;

    // `logicalSize` is what cameras and widgets take as the screen size.
    explicit HeadlessPlatform(glm::ivec2 logicalSize = {540, 960});

    void SetInputFeed(InputFeed feed) { _feed = std::move(feed); }

    void PollEvents(World& world) override;
    const InputState& Input() const override { return _input; }
    bool HasWindow() const override { return false; }
    glm::ivec2 DrawableSize() const override { return _input.WindowSize; }

private:
    InputState _input;
    InputFeed _feed;
};

}  // namespace engine
