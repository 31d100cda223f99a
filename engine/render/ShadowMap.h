#pragma once

namespace engine {

struct TexelRect;

// A square depth texture the light's view is drawn into, sampled with depth comparison
// and linear filtering (hardware 2x2 PCF under the shader's own taps). Beside it a second
// depth buffer of the same size holds only the casters that keep still, so the live map
// can be refreshed from it piece by piece instead of drawn whole (see ShadowCache).
class ShadowMap {
public:
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the still map for drawing into `rect` only (scissored) and clears that part.
    void BeginStill(const TexelRect& rect);
    // Copies the still map into the live one: all of it, or only `rect`.
    void CopyStillToLive() const;
    void CopyStillToLive(const TexelRect& rect) const;
    // Binds the live map for drawing over what it holds, whole (no scissor, no clear).
    void BeginLive();
    void BindTexture(int unit) const;
    int Resolution() const { return _resolution; }
    void Forget() { _fbo = _texture = _stillFbo = _stillDepth = 0; }

private:
    int _resolution;
    unsigned int _fbo = 0;
    unsigned int _texture = 0;
    unsigned int _stillFbo = 0;
    unsigned int _stillDepth = 0;
};

}  // namespace engine
