/*
 * Supplies the GLSL text for drawing meshes, shadows, particles and screen widgets and for
 * smoothing edges. InstanceAttributes gives MeshVertex and ShadowVertex the InstanceModel function
 * they call. MeshVertex works out the light and hands it to MeshFragment, which adds the shadow
 * and texture; MeshDefines picks the variant, and both stages need the same defines so that their
 * outputs and inputs match. For smoothing, EdgeSmoothVertex covers the screen while
 * EdgeSmoothCommon, put before either smoothing fragment body, declares the inputs and helpers
 * that body uses.
 */
#include "engine/render/ShaderSources.h"

#include <string>

namespace engine {

// Every instanced mesh shader reads the same per-instance attributes (InstanceData).
const char* ShaderSources::InstanceAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColour;
layout(location = 11) in vec4 aParams;

mat4 InstanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
)";

// The light is worked out per vertex (the shapes are flat-faced or finely divided, so it
// reads the same) and only the shadow is looked up per pixel: under software GL the
// pixel stage is most of a frame.
const char* ShaderSources::MeshVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
#ifdef SELF_SHADOW
uniform float uShadowStrength;
#endif

out vec4 vColour;
out vec3 vAmbient;
out float vDirect;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec4 vLightSpace;
#endif

void main() {
    vec4 world = InstanceModel() * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vColour = aColour;
    bool unlit = aParams.x > 0.5;
    // Wrapped diffuse: a soft terminator instead of a hard black side.
    float facing = dot(normal, -uLightDirection);
    vDirect = unlit ? 0.0 : clamp((facing + 0.35) / 1.35, 0.0, 1.0);
#ifdef SELF_SHADOW
    // A face turned from the light lies in its own shape's shadow; as under the map's
    // lookup (offset off the surface), the shadow comes in over a short way past the edge.
    vDirect *= mix(1.0 - uShadowStrength, 1.0, smoothstep(-0.2, 0.0, facing));
#endif
    // Sky above, a touch darker below: shapes read even out of the sun.
    vAmbient = unlit ? vec3(1.0) : uAmbient * (0.88 + 0.12 * normal.y);
#ifdef TEXTURED
    // Pictures keep their top row first; mesh UVs grow upwards.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
#ifdef SHADOWS
    // Looking the shadow up a little off the surface keeps it free of acne.
    vLightSpace = uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Multiplies the base colour by ambient plus direct light, and only the direct part is shadowed:
// at strength 0.6 a fully shadowed pixel keeps 0.4 of it. Unlit shapes arrive with ambient 1 and
// direct 0, so their colour passes unchanged and the costly lookup is skipped. Points outside the
// map's square or beyond its far depth count as sunlit, as the map holds nothing for them. The
// 0.0008 taken off the depth moves the point towards the light, so that a surface does not shadow
// itself through rounding.
const char* ShaderSources::MeshFragment = R"(
in vec4 vColour;
in vec3 vAmbient;
in float vDirect;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec4 vLightSpace;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
#ifdef SOFT_SHADOWS
uniform float uShadowSpread;
#endif
#endif
uniform vec3 uLightColour;

layout(location = 0) out vec4 oColour;

#ifdef SHADOWS
// One filtered lookup compares and blends the four texels around the point (a soft edge
// of one texel); SOFT_SHADOWS spreads four such lookups for a wider one, at four times
// the cost of the pixel stage's most expensive step under software GL.
float Sunlit() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - 0.0008;
#ifdef SOFT_SHADOWS
    float d = uShadowSpread * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), z));
    return lit * 0.25;
#else
    return texture(uShadowMap, vec3(p.xy, z));
#endif
}
#endif

void main() {
#ifdef TEXTURED
    vec4 base = vColour * texture(uTexture, vUv);
#else
    vec4 base = vColour;
#endif
    float direct = vDirect;
#ifdef SHADOWS
    if (direct > 0.0) direct *= mix(1.0 - uShadowStrength, 1.0, Sunlit());
#endif
    oColour = vec4(base.rgb * (vAmbient + uLightColour * direct), base.a);
}
)";

// Casters must land where MeshVertex later looks them up, so both use InstanceModel and
// uLightViewProjection in the same way. The normal offset belongs to the lookup alone; adding it
// here too would cancel its effect.
const char* ShaderSources::ShadowVertex = R"(
uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * (InstanceModel() * vec4(aPosition, 1.0));
}
)";

// MeshFragment compares against depth, which rasterising writes from gl_Position, so the white
// output carries no shadow information.
const char* ShaderSources::ShadowFragment = R"(
layout(location = 0) out vec4 oColour;
void main() {
    oColour = vec4(1.0);
}
)";

// Soft with a texture yields SHADOWS, SOFT_SHADOWS and TEXTURED; None without one yields an empty
// string. Every define ends its own line, as the preprocessor needs, so the result can go straight
// in front of a shader body.
std::string ShaderSources::MeshDefines(ShadowLookup shadows, bool textured) {
    std::string defines;
    if (shadows == ShadowLookup::Hard || shadows == ShadowLookup::Soft) defines += "#define SHADOWS 1\n";
    // Self must not be joined with SHADOWS: faces turned from the light would be darkened once per
    // vertex and again per pixel.
    if (shadows == ShadowLookup::Self) defines += "#define SELF_SHADOW 1\n";
    // SOFT_SHADOWS is only tested inside SHADOWS blocks, so Soft has to set both.
    if (shadows == ShadowLookup::Soft) defines += "#define SOFT_SHADOWS 1\n";
    if (textured) defines += "#define TEXTURED 1\n";
    return defines;
}

// Turns each particle's quad to face the camera by spreading its corners along the camera's right
// and up axes. Corners run from -0.5 to 0.5, which makes aCentreSize.w the full side length: with
// size 2, corner (0.5, 0.5) moves one unit right and one up and gets UV (1, 1). The axes must have
// unit length or the size is scaled with them.
const char* ShaderSources::ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vUv;
out vec4 vColour;

void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vUv = aCorner + 0.5;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The distance d is 0 in the middle and 1 where the circle touches the quad's sides. The dot is
// solid up to 0.7 and then fades: at 0.85 smoothstep gives 0.5, so half the alpha is left. The
// quad's corners lie beyond 1 and are discarded, so they write neither colour nor depth.
const char* ShaderSources::ParticleFragment = R"(
in vec2 vUv;
in vec4 vColour;
layout(location = 0) out vec4 oColour;

void main() {
    // A round soft-edged dot.
    float d = length(vUv - vec2(0.5)) * 2.0;
    float a = vColour.a * (1.0 - smoothstep(0.7, 1.0, d));
    if (a <= 0.002) discard;
    oColour = vec4(vColour.rgb, a);
}
)";

// Passes two coordinates because they serve different ends: vUv picks the part of the texture,
// while vQuad must run from 0 to 1 across the widget for UiFragment to measure the fill. A
// horizontal fill of 0.25 keeps x up to 0.25, or from 0.75 on with origin 1. All corners of a quad
// need the same aFill, since it is interpolated.
const char* ShaderSources::UiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aQuad;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aFill;

uniform mat4 uTransform;

out vec2 vUv;
out vec2 vQuad;
out vec4 vColour;
out vec4 vFill;

void main() {
    vUv = aUv;
    vQuad = aQuad;
    vColour = aColour;
    vFill = aFill;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Fill (method, amount, origin, clockwise): 0 none, 1 horizontal, 2 vertical, 3 radial.
const char* ShaderSources::UiFragment = R"(
in vec2 vUv;
in vec2 vQuad;
in vec4 vColour;
in vec4 vFill;

uniform sampler2D uTexture;

layout(location = 0) out vec4 oColour;

bool Covered() {
    float method = vFill.x;
    float amount = vFill.y;
    float origin = vFill.z;
    if (method < 0.5 || amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    if (method < 1.5) return origin > 0.5 ? vQuad.x >= 1.0 - amount : vQuad.x <= amount;
    if (method < 2.5) return origin > 0.5 ? vQuad.y >= 1.0 - amount : vQuad.y <= amount;
    vec2 d = origin < 0.5 ? vec2(0.0, -1.0) : origin < 1.5 ? vec2(1.0, 0.0) : origin < 2.5 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    vec2 v = vQuad - vec2(0.5);
    if (v.x == 0.0 && v.y == 0.0) return true;
    float a = atan(d.x * v.y - d.y * v.x, dot(d, v));
    if (vFill.w > 0.5) a = -a;
    if (a < 0.0) a += 6.28318530718;
    return a <= amount * 6.28318530718;
}

void main() {
    if (!Covered()) discard;
    vec4 c = vColour * texture(uTexture, vUv);
    if (c.a <= 0.002) discard;
    oColour = c;
}
)";

// A full-screen triangle made from the vertex number alone (no vertex buffer).
const char* ShaderSources::EdgeSmoothVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Anti-aliasing after the fact: where the brightness steps sharply, blend along the edge's
// direction (the well-known fast approximate method, reduced). The five taps of the test
// fall on texel centres: plain fetches, no filtering.
const char* ShaderSources::EdgeSmoothCommon = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
layout(location = 0) out vec4 oColour;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

struct Taps {
    vec4 centre;
    float nw, ne, sw, se, lo, hi;
};

Taps Read() {
    Taps t;
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    t.centre = texelFetch(uFrame, p, 0);
    float lm = Luma(t.centre.rgb);
    t.nw = Luma(texelFetch(uFrame, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    t.ne = Luma(texelFetch(uFrame, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
    t.sw = Luma(texelFetch(uFrame, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    t.se = Luma(texelFetch(uFrame, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
    t.lo = min(lm, min(min(t.nw, t.ne), min(t.sw, t.se)));
    t.hi = max(lm, max(max(t.nw, t.ne), max(t.sw, t.se)));
    return t;
}

bool Flat(Taps t) { return t.hi - t.lo < max(0.0312, t.hi * 0.125); }
)";

// Flat pixels, most of a frame, are copied as they are; the pass leaves the edge pixels
// out (their stencil stays clear) for EdgeSmoothFragment.
const char* ShaderSources::EdgeSmoothMarkFragment = R"(
void main() {
    Taps t = Read();
    if (!Flat(t)) discard;
    oColour = t.centre;
}
)";

// Blends along the edge, at right angles to the change in brightness. If nw and ne are 1 and sw
// and se are 0, dir is (-2, 0), reduce is 0.0625 and the scale 16, so -32 is clamped to -8 texels.
// The near taps then lie 1.33 texels either side and the far ones 4. When the wide blend b falls
// outside the brightness range of the neighbourhood, its far taps have crossed into something else
// and the narrow blend a is used. Reduce also keeps the division from reaching zero.
const char* ShaderSources::EdgeSmoothFragment = R"(
void main() {
    Taps t = Read();
    if (Flat(t)) {
        oColour = t.centre;
        return;
    }
    vec2 dir = vec2(-((t.nw + t.ne) - (t.sw + t.se)), (t.nw + t.sw) - (t.ne + t.se));
    float reduce = max((t.nw + t.ne + t.sw + t.se) * 0.25 * 0.125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    oColour = vec4((lb < t.lo || lb > t.hi) ? a : b, 1.0);
}
)";

}  // namespace engine
