#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Service.h"
#include "engine/ui/Picture.h"

namespace engine {

class Platform;
class PictureLibrary;
class UiDrawList;
class World;

// Draws the world into the platform's window every frame: shadow map, lit primitives
// (MeshRenderer, CharacterModel), particles, world-space widgets, then screen widgets.
// Add it after the widget service so this frame's widget list is ready when it draws.
// Does nothing on a platform without a window.
class RenderService : public Service {
public:
    explicit RenderService(Platform& platform, RenderSettings settings = {});
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    void OnDraw(World& world) override;
    void OnSceneLoaded(World& world) override;

    // The last drawn frame, top row first. Throws when nothing has been drawn yet.
    Picture ReadPixels() const;
    // Writes the last drawn frame as PNG. Throws std::runtime_error naming the file.
    void SaveScreenshot(const std::string& path) const;

    // Frees GPU meshes and textures that no component of the world refers to now
    // (widget pictures not drawn in the last frame go too; they come back on next use).
    ReleaseStats ReleaseUnused();
    std::size_t OnReleaseUnusedAssets(World& world) override;
    std::size_t CachedMeshes() const;
    std::size_t CachedTextures() const;

    // MeshRenderer texture names are looked up in the widget service's picture library
    // (so a picture loads once for both); in a world without one, in this library.
    PictureLibrary& Pictures() const;

    // Where this frame's widgets come from; by default the world's UiService (built here
    // if that service was added after this one and has not built this frame's list).
    void SetUiSource(std::function<const UiDrawList*(const World&)> source);

    const RenderStats& Stats() const;
    const RenderSettings& Settings() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;  // shared with the platform's shutdown hook (weakly)
};

}  // namespace engine
