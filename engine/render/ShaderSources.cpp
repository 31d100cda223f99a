#include "engine/render/ShaderSources.h"

namespace engine {

const char* ShaderSources::MeshVertex = R"(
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

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vLightSpace;
out float vUnlit;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vNormal = normal;
    // Pictures keep their top row first; mesh UVs grow upwards.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColour = aColour;
    vUnlit = aParams.x;
    // Looking the shadow up a little off the surface keeps it free of acne.
    vLightSpace = uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* ShaderSources::MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vLightSpace;
in float vUnlit;

uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowSpread;
uniform int uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTexture;

layout(location = 0) out vec4 oColour;

float Sunlit() {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowSpread, p.z - 0.0008));
        }
    }
    return lit / 9.0;
}

void main() {
    vec4 base = vColour * texture(uTexture, vUv);
    if (vUnlit > 0.5) {
        oColour = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse: a soft terminator instead of a hard black side.
    float facing = dot(n, -uLightDirection);
    float diffuse = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
    float direct = diffuse * mix(1.0 - uShadowStrength, 1.0, Sunlit());
    // Sky above, a touch darker below: shapes read even out of the sun.
    vec3 ambient = uAmbient * (0.88 + 0.12 * n.y);
    oColour = vec4(base.rgb * (ambient + uLightColour * direct), base.a);
}
)";

const char* ShaderSources::ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* ShaderSources::ShadowFragment = R"(
layout(location = 0) out vec4 oColour;
void main() {
    oColour = vec4(1.0);
}
)";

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

}  // namespace engine
