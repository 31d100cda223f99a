#pragma once
#include <cstddef>

namespace engine {

class World;

// A world-wide subsystem (physics, tweens, audio, renderer...). The World calls its
// hooks at fixed places of every frame, in the order the services were added.
class Service {
public:
    virtual ~Service() = default;
    // Platform input and button taps.
    virtual void OnFrameBegin(World&) {}
    // After the components' physics-step updates of one fixed step.
    virtual void OnPhysicsStep(World&, float /*dt*/) {}
    // After routines: tweens advance here.
    virtual void OnAnimate(World&, float /*dt*/) {}
    // After late updates.
    virtual void OnDraw(World&) {}
    // After end-of-frame destruction.
    virtual void OnFrameEnd(World&) {}
    // After a scene has been loaded and its objects created and enabled.
    virtual void OnSceneLoaded(World&) {}
    virtual void OnApplicationQuit(World&) {}
    // Frees cached assets (meshes, textures, pictures...) nothing uses any more; returns
    // how many went. Called when the game asks to release unused assets.
    virtual std::size_t OnReleaseUnusedAssets(World&) { return 0; }
};

}  // namespace engine
