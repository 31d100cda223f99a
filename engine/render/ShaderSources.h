#pragma once
#include <string>

namespace engine {

// How the mesh shader's pixels look the shadow map up: not at all, once (the hardware's
// filtered comparison of four texels) or four times spread out (a wider soft edge); or
// not at all but with the faces turned from the light in shadow (Self: what a convex
// shape no other caster reaches looks like under the map).
enum class ShadowLookup { None, Hard, Soft, Self };

// GLSL bodies without a #version line (GlShader adds the one the context wants). They use
// only what GLSL 3.30 and GLSL ES 3.00 share: explicit attribute locations, in/out,
// texture(), sampler2DShadow and a single fragment output.
// The mesh shaders come in variants chosen by #defines (MeshDefines); both mesh shaders
// and the shadow shader start with InstanceAttributes.
struct ShaderSources {
    static const char* InstanceAttributes;
    static const char* MeshVertex;
    static const char* MeshFragment;
    static const char* ShadowVertex;
    static const char* ShadowFragment;
    static const char* ParticleVertex;
    static const char* ParticleFragment;
    static const char* UiVertex;
    static const char* UiFragment;
    static const char* EdgeSmoothVertex;
    // The smoothing's fragment shaders each start with EdgeSmoothCommon.
    static const char* EdgeSmoothCommon;
    static const char* EdgeSmoothMarkFragment;
    static const char* EdgeSmoothFragment;

    // SHADOWS: the pixel looks the shadow map up (SOFT_SHADOWS: four times); SELF_SHADOW:
    // the vertex shadows faces turned from the light; TEXTURED: the pixel samples uTexture.
    static std::string MeshDefines(ShadowLookup shadows, bool textured);
};

}  // namespace engine
