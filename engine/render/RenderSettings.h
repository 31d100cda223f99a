#pragma once
#include <cstddef>

namespace engine {

struct RenderSettings {
    // Multisample anti-aliasing samples per pixel; 0 or 1 switches it off. Under software
    // GL every sample is shaded and stored, so the default smooths edges afterwards instead.
    int Samples = 0;
    // Side of the square shadow map in texels.
    int ShadowMapSize = 2048;
    // Off: no shadow map is drawn and nothing is shadowed, whatever the light asks.
    bool Shadows = true;
    // Without multisampling: smooth the edges of the finished scene in one cheap pass.
    bool EdgeSmoothing = true;
    // With the edge smoothing: its output and the screen widgets go straight into the
    // window's back buffer instead of an off-screen copy that is then blitted there. A
    // screenshot then reads the back buffer, which software GL keeps after presenting;
    // switch it off where a screenshot must be exact on any driver.
    bool DrawToWindow = true;
    // Keep the shadows of casters that stay still from frame to frame (see ShadowCache);
    // off draws every caster into the shadow map every frame, for comparison.
    bool CacheShadows = true;
    // Round shapes take as few segments as their size on the target needs (see
    // LevelOfDetail); off draws every one at full detail, for comparison.
    bool DetailBySize = true;
};

// What the last frame cost.
struct RenderStats {
    int DrawCalls = 0;
    int Instances = 0;
    int ShadowCasters = 0;
    int Particles = 0;
    int UiQuads = 0;
    // Program and texture switches of the scene pass.
    int StateChanges = 0;
    // Vertices sent through the vertex stage (indices times instances), every pass.
    long long Vertices = 0;
    // Shadow map passes that redrew the store's still casters (0 when the cache held).
    int ShadowRedraws = 0;
    // The smoothing and the screen widgets drew straight into the window's back buffer.
    bool InWindow = false;
};

// What ReleaseUnused freed.
struct ReleaseStats {
    std::size_t Meshes = 0;
    std::size_t Textures = 0;
};

}  // namespace engine
