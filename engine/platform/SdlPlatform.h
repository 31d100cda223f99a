#pragma once
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/WindowSettings.h"

namespace engine {

// A resizable SDL window with an OpenGL 3.3 core context (loaded through libepoxy).
// F11 toggles full screen; closing the window or Ctrl+C asks the world to quit.
// Construction throws std::runtime_error with SDL's reason when no window can be made.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const WindowSettings& settings = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(World& world) override;
    const InputState& Input() const override;
    bool HasWindow() const override { return true; }
    glm::ivec2 DrawableSize() const override;
    void Present() override;
    bool Fullscreen() const override;
    void SetFullscreen(bool fullscreen) override;

    // Resizes a windowed window (tests, the --window option after start-up).
    void SetWindowSize(glm::ivec2 size);
    bool VSyncActive() const;
    std::weak_ptr<const void> GraphicsLifetime() const override;
    void AddGraphicsShutdownHook(std::function<void()> hook) override;
    // "3.3 core, Mesa llvmpipe..." for logs and bug reports.
    std::string GlDescription() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
