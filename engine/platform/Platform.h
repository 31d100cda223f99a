#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/platform/InputState.h"

namespace engine {

class World;

// Where frames come from and go to: a window with a GL context, or nothing at all.
class Platform {
public:
    virtual ~Platform() = default;

    // Reads pending window-system events into Input(); a close request or Ctrl+C asks
    // `world` to quit (the app then runs its quit steps).
    virtual void PollEvents(World& world) = 0;
    virtual const InputState& Input() const = 0;

    // True when a window with a current GL context exists.
    virtual bool HasWindow() const = 0;
    // Pixel size of what GL draws into (equal to the window size in window pixels).
    virtual glm::ivec2 DrawableSize() const = 0;
    // Shows the frame that was drawn.
    virtual void Present() {}

    virtual bool Fullscreen() const { return false; }
    virtual void SetFullscreen(bool /*fullscreen*/) {}

    // Expires when the GL context goes; GPU objects made in it must not be freed after.
    // Empty for platforms without GL.
    virtual std::weak_ptr<const void> GraphicsLifetime() const { return {}; }
    // Runs `hook` while the GL context is still current, right before it is destroyed, so
    // GPU objects can be freed properly. Platforms without GL never run it.
    virtual void AddGraphicsShutdownHook(std::function<void()> /*hook*/) {}
};

}  // namespace engine
