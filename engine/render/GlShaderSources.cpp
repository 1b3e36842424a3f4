/*
 * Holds the GLSL bodies of the renderer's programs as string constants: meshes, the shadow map,
 * particles and the UI. They carry no version line and choose their features with #ifdef, so the
 * code that builds a program has to put the version and the defines in front, plus kCommon for
 * stages that read the FrameData block. Vertex stages pass uv and colour to the fragment stages by
 * matching names, apart from the shadow pair, which needs only a position. Attribute locations
 * mean the same in each vertex stage (0 position, 2 uv, 3 colour, 4 and 5 bones, 6 onwards
 * instance matrices), and the vertex arrays must follow them.
 */
#include "engine/render/GlShaderSources.hpp"

namespace atelier::glsl {
// The buffer filled by the CPU must match this std140 layout byte for byte. Only mat4 and vec4 are
// used, so there is no hidden padding: u_cameraPos starts at 192, u_shadowMatrix at 272, and the
// block is 368 bytes long. A new member changes both sides.
const char* const kCommon = R"GLSL(
layout(std140) uniform FrameData {
    mat4 u_view;
    mat4 u_proj;
    mat4 u_viewProj;
    vec4 u_cameraPos;     // w: 1 for an orthographic camera
    vec4 u_cameraForward;
    vec4 u_lightDir;      // direction the light travels; w: 1 when there is a light
    vec4 u_lightColor;    // colour times intensity
    vec4 u_ambient;
    mat4 u_shadowMatrix;  // world to shadow-map uv and depth
    vec4 u_shadowParams;  // strength, distance, filter taps a side (0: off), texel size
    vec4 u_screenParams;  // target width, height, 1/width, 1/height
};
)GLSL";

// Bone matrices lead straight to world space, so a skinned vertex ignores MODEL, yet the outline
// still reads its origin from it. Bone indices must stay below 128 and weights should add up to 1.
// The instance matrices take locations 6 to 9 and 10 to 12, one per column. An _OutlineWidth of 4
// moves a vertex 4 * 2 / 1280 = 0.00625 in clip units, which is 4 pixels on a 1280-high target and
// 2 on a 640-high one; multiplying by w cancels the perspective divide. A vertex that projects
// onto the origin has no direction and stays put.
const char* const kMeshVertex = R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
#ifdef SKINNED
layout(location = 4) in uvec4 a_boneIndex;
layout(location = 5) in vec4 a_boneWeight;
layout(std140) uniform BoneData { mat4 u_bones[128]; };
#endif
#ifdef INSTANCED
// Copies of one mesh in one material drawn at once: each copy's matrices come with it.
layout(location = 6) in mat4 a_model;
layout(location = 10) in mat3 a_normalMatrix;
#define MODEL a_model
#define NORMAL_MATRIX a_normalMatrix
#else
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#define MODEL u_model
#define NORMAL_MATRIX u_normalMatrix
#endif
#ifdef OUTLINE_SHELL
uniform float _OutlineWidth;
#endif
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
#ifdef SKINNED
    mat4 skin = u_bones[a_boneIndex.x] * a_boneWeight.x + u_bones[a_boneIndex.y] * a_boneWeight.y
              + u_bones[a_boneIndex.z] * a_boneWeight.z + u_bones[a_boneIndex.w] * a_boneWeight.w;
    vec4 world = skin * vec4(a_position, 1.0);
    vec3 normal = mat3(skin) * a_normal;
#else
    vec4 world = MODEL * vec4(a_position, 1.0);
    vec3 normal = NORMAL_MATRIX * a_normal;
#endif
    v_worldPos = world.xyz;
    v_normal = normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * world;
#ifdef OUTLINE_SHELL
    // Push the shell out on screen away from the piece's origin, by a width in pixels of the
    // 1280-high reference screen whatever the target size. Away from the origin rather than
    // along the normal: hard-edged pieces have split normals that would tear the shell apart.
    vec4 origin = u_viewProj * vec4(MODEL[3].xyz, 1.0);
    vec2 dir = gl_Position.xy / gl_Position.w - origin.xy / origin.w;
    dir.x *= u_screenParams.x / u_screenParams.y;
    float len = length(dir);
    if (len > 1e-6) {
        vec2 aspect = vec2(u_screenParams.y * u_screenParams.z, 1.0);
        gl_Position.xy += (dir / len) * aspect * (_OutlineWidth * 2.0 / 1280.0) * gl_Position.w;
    }
#endif
}
)GLSL";

const char* const kToonFragment = R"GLSL(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform vec4 _HColor;
uniform vec4 _SColor;
uniform float _RampThreshold;
uniform float _RampSmooth;
uniform float _RampSmoothAdd;
uniform vec4 _SpecColor;
uniform float _Glossiness;
uniform float _SpecSmooth;
uniform vec4 _RimColor;
uniform float _RimMin;
uniform float _RimMax;
uniform vec4 _EmissionColor;
uniform vec4 _Emission;
uniform float _Cutoff;
#ifdef _NORMALMAP
uniform sampler2D _BumpMap;
uniform float _BumpScale;
#endif
uniform highp sampler2DShadow u_shadowMap;
uniform float u_receiveShadows;
#ifdef FILL_LIMIT
uniform float u_fillLimit;
#endif

float ShadowFactor(vec3 worldPos, vec3 n) {
    if (u_shadowParams.z < 0.5 || u_receiveShadows < 0.5) return 1.0;
    float viewDepth = dot(worldPos - u_cameraPos.xyz, u_cameraForward.xyz);
    float distance = u_shadowParams.y;
    if (viewDepth > distance) return 1.0;
    // Offset along the normal by about a texel hides acne on faces that turn from the light.
    vec3 offsetPos = worldPos + n * (u_shadowParams.w * 1.5);
    vec4 sc = u_shadowMatrix * vec4(offsetPos, 1.0);
    vec3 c = sc.xyz / sc.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    vec2 texel = vec2(1.0) / vec2(textureSize(u_shadowMap, 0));
    // The quality's filter: n × n compared taps a texel apart, centred (each tap is itself
    // filtered over 2 × 2 texels): 3 × 3 is the reference look, fewer cost less.
    int taps = int(u_shadowParams.z + 0.5);
    float h = float(taps - 1) * 0.5;
    float lit = 0.0;
    for (int y = 0; y < taps; ++y)
        for (int x = 0; x < taps; ++x)
            lit += texture(u_shadowMap, vec3(c.xy + (vec2(float(x), float(y)) - h) * texel, c.z - 0.0008));
    lit /= float(taps * taps);
    // _RampSmoothAdd softens or hardens the shadow edge like the light ramp.
    float soft = max(_RampSmoothAdd, 0.001);
    lit = smoothstep(0.5 - soft * 0.5, 0.5 + soft * 0.5, lit);
    float fade = clamp((distance - viewDepth) / (distance * 0.1), 0.0, 1.0);
    return mix(1.0, lit, u_shadowParams.x * fade);
}

#ifdef _NORMALMAP
// Tangent frame from screen derivatives, so meshes need no tangents.
vec3 PerturbNormal(vec3 n, vec3 p, vec2 uv) {
    vec3 dp1 = dFdx(p);
    vec3 dp2 = dFdy(p);
    vec2 duv1 = dFdx(uv);
    vec2 duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float invmax = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    vec3 tn = texture(_BumpMap, uv).xyz * 2.0 - 1.0;
    tn.xy *= _BumpScale;
    return normalize(mat3(t * invmax, b * invmax, n) * tn);
}
#endif

void main() {
#ifdef FILL_LIMIT
    // Only materials that fill along v have the discard: without one the GL can reject hidden
    // fragments before shading them.
    if (v_uv.y > u_fillLimit) discard;
#endif
    vec2 uv = v_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vec4 tex = texture(_MainTex, uv);
    vec4 albedo = tex * _Color * _MainColor * v_color;
    float gloss = _Glossiness;
#ifdef _SMOOTHNESS_TEXTURE_ALBEDO_CHANNEL_A
    // The albedo's alpha holds smoothness, not coverage.
    gloss *= tex.a;
    albedo.a = _Color.a * _MainColor.a * v_color.a;
#endif
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef _NORMALMAP
    n = PerturbNormal(n, v_worldPos, uv);
#endif
    vec3 v = u_cameraPos.w > 0.5 ? -u_cameraForward.xyz : normalize(u_cameraPos.xyz - v_worldPos);
    vec3 l = u_lightDir.w > 0.5 ? -normalize(u_lightDir.xyz) : v;
    float ndl = dot(n, l);
#ifdef _WRAPPED_LIGHTING_OFF
    ndl = max(ndl, 0.0);
#else
    ndl = ndl * 0.5 + 0.5;
#endif
    float smoothing = max(_RampSmooth, 0.001) * 0.5;
    float ramp = smoothstep(_RampThreshold - smoothing, _RampThreshold + smoothing, ndl);
    ramp *= ShadowFactor(v_worldPos, n);
    vec3 shadowTint = mix(vec3(1.0), _SColor.rgb, _SColor.a);
    vec3 shade = mix(shadowTint, _HColor.rgb, ramp);
    vec3 color = albedo.rgb * (u_lightColor.rgb * shade + u_ambient.rgb);

    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), exp2(gloss * 10.0 + 1.0));
    float specSmooth = max(_SpecSmooth, 0.001) * 0.5;
    spec = smoothstep(0.5 - specSmooth, 0.5 + specSmooth, spec) * ramp;
    color += _SpecColor.rgb * _SpecColor.a * spec * u_lightColor.rgb;

    float rim = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    rim = smoothstep(_RimMin, _RimMax, rim);
    color += _RimColor.rgb * _RimColor.a * rim;
#ifdef _EMISSION
    color += _EmissionColor.rgb;
#endif
    color += _Emission.rgb;

    float alpha = albedo.a;
#ifdef _ALPHAPREMULTIPLY_ON
    color *= alpha;
#endif
#if !defined(_ALPHABLEND_ON) && !defined(_ALPHAPREMULTIPLY_ON)
    alpha = 1.0;
#endif
    fragColor = vec4(color, alpha);
}
)GLSL";

// Uses the toon shader's alpha rules without light or shadows. The fill limit tests the raw v,
// before _MainTex_ST, so tiling does not move the fill line. Emission is added before the
// premultiply and therefore fades with alpha. Without a blend define alpha is written as 1, so an
// opaque surface leaves no holes in the image's alpha.
const char* const kUnlitFragment = R"GLSL(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform vec4 _EmissionColor;
uniform vec4 _Emission;
uniform float _Cutoff;
#ifdef FILL_LIMIT
uniform float u_fillLimit;
#endif

void main() {
#ifdef FILL_LIMIT
    if (v_uv.y > u_fillLimit) discard;
#endif
    vec4 albedo = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * _MainColor * v_color;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 color = albedo.rgb + _Emission.rgb;
#ifdef _EMISSION
    color += _EmissionColor.rgb;
#endif
    float alpha = albedo.a;
#ifdef _ALPHAPREMULTIPLY_ON
    color *= alpha;
#endif
#if !defined(_ALPHABLEND_ON) && !defined(_ALPHAPREMULTIPLY_ON)
    alpha = 1.0;
#endif
    fragColor = vec4(color, alpha);
}
)GLSL";

// The puzzle outline: a shell in the hologram colour (OUTLINE_SHELL) around a see-through fill
// that glows at grazing angles and carries faint scan lines.
const char* const kOutlineFragment = R"GLSL(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

uniform vec4 _HologramColor;
uniform vec4 _Color;

void main() {
#ifdef OUTLINE_SHELL
    fragColor = vec4(_HologramColor.rgb, _HologramColor.a);
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = u_cameraPos.w > 0.5 ? -u_cameraForward.xyz : normalize(u_cameraPos.xyz - v_worldPos);
    float fresnel = pow(1.0 - clamp(abs(dot(n, v)), 0.0, 1.0), 2.0);
    float scan = 0.85 + 0.15 * sin(gl_FragCoord.y * 1.2);
    float alpha = clamp((0.18 + 0.7 * fresnel) * scan, 0.0, 1.0) * _HologramColor.a * _Color.a;
    fragColor = vec4(_HologramColor.rgb * _Color.rgb * (0.6 + 0.6 * fresnel), alpha);
#endif
}
)GLSL";

// The world position must be worked out just as in kMeshVertex, for skinned, instanced and plain
// meshes alike, or shadows would come away from their casters. It needs no normals, so an
// instanced draw can leave attributes 10 to 12 out. The light's matrix is a uniform of its own,
// not part of FrameData.
const char* const kShadowVertex = R"GLSL(
layout(location = 0) in vec3 a_position;
#ifdef SKINNED
layout(location = 4) in uvec4 a_boneIndex;
layout(location = 5) in vec4 a_boneWeight;
layout(std140) uniform BoneData { mat4 u_bones[128]; };
#endif
#ifdef INSTANCED
layout(location = 6) in mat4 a_model;
#define MODEL a_model
#else
uniform mat4 u_model;
#define MODEL u_model
#endif
uniform mat4 u_lightViewProj;

void main() {
#ifdef SKINNED
    mat4 skin = u_bones[a_boneIndex.x] * a_boneWeight.x + u_bones[a_boneIndex.y] * a_boneWeight.y
              + u_bones[a_boneIndex.z] * a_boneWeight.z + u_bones[a_boneIndex.w] * a_boneWeight.w;
    vec4 world = skin * vec4(a_position, 1.0);
#else
    vec4 world = MODEL * vec4(a_position, 1.0);
#endif
    gl_Position = u_lightViewProj * world;
}
)GLSL";

// The body is empty because the shadow map needs depth alone, which the rasteriser writes from
// gl_Position.
const char* const kShadowFragment = R"GLSL(
void main() {}
)GLSL";

// Positions arrive in world space, so there is no model matrix and the quads must be turned to the
// camera before upload. Location 1 is left unused so that uv and colour keep the numbers they have
// for meshes.
const char* const kParticleVertex = R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)GLSL";

// Texture, particle colour and material tint are multiplied, alpha included. Alpha is passed on as
// it is, not forced to 1 as in the opaque mesh variants, because blending depends on it.
const char* const kParticleFragment = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)GLSL";

// With a 720 x 1280 screen the scale is (1/360, 1/640): (0, 0) goes to (-1, -1), the target's
// first row in memory, (360, 640) to the centre and (720, 1280) to (1, 1). There is no minus sign
// on y because row 0 is the image's top. Depth is a constant 0, so quads rely on their draw order.
const char* const kUiVertex = R"GLSL(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_uiScale; // 2 / screen size
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    // Screen pixels, y down; the frame image keeps its top row first, like textures.
    gl_Position = vec4(a_position * u_uiScale - 1.0, 0.0, 1.0);
}
)GLSL";

// The glint's position runs from 0 at uv (0, 1) to 1 at uv (1, 0). The sweep begins and ends one
// width outside that range: with _ShineWidth 0.2 the centre goes from -0.2 to 1.2, so at both ends
// the band has dropped to zero everywhere on the image. _ShineWidth must be above 0, since
// smoothstep needs two different edges. Multiplying by c.a keeps the glint off transparent pixels.
const char* const kUiFragment = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
#ifdef SHINE
uniform float _ShineLocation;
uniform float _ShineWidth;
uniform vec4 _ShineColor;
#endif

void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
#ifdef SHINE
    // A diagonal glint that sweeps across the image as _ShineLocation goes from 0 to 1.
    float along = (v_uv.x + (1.0 - v_uv.y)) * 0.5;
    float centre = mix(-_ShineWidth, 1.0 + _ShineWidth, _ShineLocation);
    float band = 1.0 - smoothstep(0.0, _ShineWidth, abs(along - centre));
    c.rgb += _ShineColor.rgb * _ShineColor.a * band * c.a;
#endif
    fragColor = c;
}
)GLSL";
} // namespace atelier::glsl
