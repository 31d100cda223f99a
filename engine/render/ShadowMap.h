#pragma once

namespace engine {

// A square depth texture the light's view is drawn into, sampled with depth comparison
// and linear filtering (hardware 2x2 PCF under the shader's own taps).
class ShadowMap {
public:
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the depth framebuffer, sets the viewport and clears it.
    void Begin();
    void BindTexture(int unit) const;
    int Resolution() const { return _resolution; }
    void Forget() { _fbo = _texture = 0; }

private:
    int _resolution;
    unsigned int _fbo = 0;
    unsigned int _texture = 0;
};

}  // namespace engine
