/*
 * Holds the GLSL text for each drawing pass as vertex and fragment pairs, whose in and out names
 * must match. No source has a version line, so one must be put in front, followed by any
 * HD_TEXTURED or HD_SIMPLE_WATER define that picks a variant. The shadow pair writes the depth
 * that lit meshes and the full water read back through u_shadowMap. Lit meshes, sky and water
 * compute in linear light and end with ToDisplay, while unlit meshes, effects and UI output their
 * colours without that step. In the shared macros each line needs its own \n, or a GLSL comment
 * swallows the code after it.
 */
#include "engine/render/GlShaders.h"

namespace engine::render::shaders {

// Shared colour and lighting helpers, pasted in front of the fragment shaders that light.
#define HD_LIGHT_COMMON                                                                                      \
    "vec3 ToLinear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); " \
    "}\n"                                                                                                    \
    "// the sRGB curve's power part fitted with three square roots (within 0.3 of an 8-bit step): the\n"     \
    "// software renderer's pow is a log and an exp per channel and pixel\n"                                 \
    "vec3 ToDisplay(vec3 c) { c = clamp(c, 0.0, 1.0);\n"                                                     \
    "  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);\n"                                                   \
    "  vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;\n"            \
    "  return mix(c * 12.92, curve, step(0.0031308, c)); }\n"                                                \
    "uniform sampler2DShadow u_shadowMap;\n"                                                                 \
    "uniform float u_shadowOn;\n"                                                                            \
    "uniform vec2 u_shadowTexel;\n"                                                                          \
    "uniform vec3 u_fogColor;\n"                                                                             \
    "uniform vec2 u_fog;\n"                                                                                  \
    "uniform vec3 u_cameraPos;\n"                                                                            \
    "// p: shadow map coordinates in 0..1 with the biased depth; outside the map is lit\n"                   \
    "float ShadowAt(vec3 p) {\n"                                                                             \
    "  // one compare tap (filtered over 2 x 2 texels at high, one texel below): the software renderer "     \
    "pays per tap and per texel\n"                                                                           \
    "  float s = texture(u_shadowMap, p);\n"                                                                 \
    "  bool outside = p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0;\n"                 \
    "  return (outside || u_shadowOn < 0.5) ? 1.0 : s;\n"                                                    \
    "}\n"                                                                                                    \
    "float Shadow(vec4 lightPos, float bias) {\n"                                                            \
    "  vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;\n"                                                    \
    "  return ShadowAt(vec3(p.xy, p.z - bias));\n"                                                           \
    "}\n"                                                                                                    \
    "vec3 ApplyFog(vec3 c, vec3 worldPos) {\n"                                                               \
    "  float d = distance(worldPos, u_cameraPos);\n"                                                         \
    "  float f = smoothstep(u_fog.x, u_fog.y, d);\n"                                                         \
    "  return mix(c, u_fogColor, f * f * (3.0 - 2.0 * f) * 0.9);\n"                                          \
    "}\n"

// The per-instance inputs every instanced vertex shader reads (the backend's instance buffer layout:
// the model matrix's four columns, then the instance colour), and the model matrix they make.
#define HD_INSTANCE_INPUTS                                                                                   \
    "layout(location = 4) in vec4 i_model0;\n"                                                               \
    "layout(location = 5) in vec4 i_model1;\n"                                                               \
    "layout(location = 6) in vec4 i_model2;\n"                                                               \
    "layout(location = 7) in vec4 i_model3;\n"                                                               \
    "layout(location = 8) in vec4 i_color;\n"                                                                \
    "mat4 InstanceModel() { return mat4(i_model0, i_model1, i_model2, i_model3); }\n"

// Lit meshes. Everything that is the same across a flat face (the arena's tiles and most props are flat
// shaded) is worked out per vertex: the linear albedo, wrapped diffuse, hemisphere ambient, the soft
// terminator, the specular term and the fog factor. What stays per fragment is what varies inside a face:
// the shadow tap, the sum and the display encoding. Smooth meshes (rounded boxes, spheres) get their
// lighting interpolated between vertices, which their segment counts hide. HD_TEXTURED builds the
// variant that multiplies the albedo by an sRGB texture.
const char* const MeshVertex = HD_INSTANCE_INPUTS R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec2 u_fog;
uniform float u_shadowStrength;
out vec4 v_ambientFog;  // albedo x ambient, fog factor
out vec4 v_directSpec;  // albedo x sunlight x diffuse, specular
out vec4 v_shadowAlpha; // shadow map coordinates (0..1, depth already biased), alpha
out float v_terminator;
#ifdef HD_TEXTURED
out vec2 v_uv;
#endif
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(a_position, 1.0);
    mat3 m = mat3(model);
    // cofactor matrix: the normal matrix up to scale, cheap and right for non-uniform scales
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cof[0]);
    vec3 n = normalize(cof * a_normal * (det < 0.0 ? -1.0 : 1.0));
    vec4 c = a_color * i_color;
    vec3 albedo = mix(c.rgb / 12.92, pow((c.rgb + 0.055) / 1.055, vec3(2.4)), step(0.04045, c.rgb));
    vec3 l = normalize(u_toLight);
    float ndl = dot(n, l);
    float diffuse = max((ndl + 0.25) / 1.25, 0.0); // wrapped: a soft terminator
    vec3 v = normalize(u_cameraPos - world.xyz);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 48.0) * 0.22 * step(0.0, ndl);
    // surfaces turning away from the sun darken like shadowed ones; the shadow tap is min-ed with this
    float terminator = smoothstep(-0.05, 0.25, ndl) * u_shadowStrength + (1.0 - u_shadowStrength);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    float f = smoothstep(u_fog.x, u_fog.y, distance(world.xyz, u_cameraPos));
    v_ambientFog = vec4(albedo * ambient, f * f * (3.0 - 2.0 * f) * 0.9);
    v_directSpec = vec4(albedo * u_lightColor * diffuse, specular);
    // the light's projection is orthographic: w is 1, so the coordinates interpolate linearly
    vec3 p = (u_lightViewProj * world).xyz * 0.5 + 0.5;
    float bias = 0.0006 + 0.0015 * (1.0 - clamp(ndl, 0.0, 1.0));
    v_shadowAlpha = vec4(p.xy, p.z - bias, c.a);
    v_terminator = terminator;
#ifdef HD_TEXTURED
    v_uv = a_uv;
#endif
    gl_Position = u_viewProj * world;
}
)";

// Shadow and terminator are joined with min rather than multiplied, so a face that is both turned
// from the sun and in shadow darkens once. With u_shadowStrength 0.6 and u_receiveShadows 1, a
// blocked tap gives mix(1, 0, 0.6) = 0.4, and the vertex stage's terminator also bottoms out at
// 0.4. The highlight is added after the texture, so it keeps the light's colour instead of the
// albedo's. Fog is mixed in before ToDisplay, in linear light, and leaves alpha alone. HD_TEXTURED
// must be defined for both stages or neither, because v_uv exists only under it.
const char* const MeshFragment = HD_LIGHT_COMMON R"(
in vec4 v_ambientFog;
in vec4 v_directSpec;
in vec4 v_shadowAlpha;
in float v_terminator;
#ifdef HD_TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
uniform float u_receiveShadows;
uniform float u_shadowStrength;
uniform vec3 u_lightColor;
layout(location = 0) out vec4 o_color;
void main() {
    float shadow = mix(1.0, ShadowAt(v_shadowAlpha.xyz), u_shadowStrength * u_receiveShadows);
    shadow = min(shadow, v_terminator);
    vec3 lit = v_ambientFog.rgb + v_directSpec.rgb * shadow;
    float alpha = v_shadowAlpha.a;
#ifdef HD_TEXTURED
    // lit textures are sRGB textures: sampling already gives linear light
    vec4 t = texture(u_texture, v_uv);
    lit *= t.rgb;
    alpha *= t.a;
#endif
    lit += u_lightColor * (v_directSpec.a * shadow);
    o_color = vec4(ToDisplay(mix(lit, u_fogColor, v_ambientFog.a)), alpha);
}
)";

// Unlit meshes: the colour (times the texture, white when there is none) reaches the screen unchanged.
const char* const UnlitVertex = HD_INSTANCE_INPUTS R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * (InstanceModel() * vec4(a_position, 1.0));
}
)";

// No ToDisplay follows, so the texture has to return display values when sampled. An sRGB texture
// would be decoded by the sampler and come out too dark: a stored 0.5 would be written as about
// 0.21. The sampler is read for untextured meshes as well, so a white texture must be bound for
// them; with no usable texture GL returns black and the mesh would turn black.
const char* const UnlitFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

// Draws casters from the same instance buffer as the visible meshes, reading only the position and
// the model columns. u_lightViewProj must be the matrix that the mesh and water shaders receive,
// otherwise their lookups land on the wrong texels. The depth written here is unbiased; the bias
// is subtracted by the shaders that read the map, so changing it needs no redraw of the map.
// Colour and alpha play no part, so a half-transparent caster throws a full shadow.
const char* const ShadowVertex = HD_INSTANCE_INPUTS R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * InstanceModel() * vec4(a_position, 1.0);
}
)";

// depth only: no colour output, so the software rasteriser can take its depth-only path
const char* const ShadowFragment = R"(
void main() {}
)";

// Makes one triangle that covers the screen from gl_VertexID alone, so a draw of three vertices
// needs no vertex buffer. Ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3); the parts beyond 1
// are clipped, and no diagonal seam crosses the picture. Its depth is exactly 1.0, so against a
// buffer cleared to 1.0 it passes with a less-or-equal test but not with a strict less.
// u_invViewProj and u_cameraPos must belong to the same camera as the scene, or sky and sun drift
// against it.
const char* const SkyVertex = R"(
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // the far plane's points are linear in screen space, so the unnormalised view direction is too
    vec4 farPoint = u_invViewProj * vec4(p, 1.0, 1.0);
    v_dir = farPoint.xyz / farPoint.w - u_cameraPos;
    // on the far plane: drawn after the opaque scene, only where nothing else is
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Directions below the horizon clamp to up = 0 and show the plain horizon colour. exp2(sunLog *
// 600) is the cosine to the sun raised to the power 600, the narrow disc, and the power 12 gives
// the wide glow. Straight at the sun they add 2.08 times the light colour; 5 degrees away the
// cosine is about 0.996, leaving roughly 0.2 from the disc and 0.08 from the glow. The 1e-6 floor
// keeps log2 away from zero and negative cosines. ToDisplay clamps the sum to 1.
const char* const SkyFragment = HD_LIGHT_COMMON R"(
in vec3 v_dir;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 dir = normalize(v_dir);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(u_skyHorizon, u_skyTop, pow(up, 0.55));
    // the sun's disc and glow share one logarithm
    float sunLog = log2(max(dot(dir, normalize(u_toLight)), 1e-6));
    sky += u_lightColor * (exp2(sunLog * 600.0) * 2.0 + exp2(sunLog * 12.0) * 0.08);
    o_color = vec4(ToDisplay(sky), 1.0);
}
)";

// Places a flat sheet at the height of u_waterCenter and ignores a_position.y. With centre x 10
// and size 200, a_position.x = 0.5 lands at 110. The waves exist only as normals in the fragment
// stage, so the surface never moves and its line against other geometry stays still. v_lightPos is
// passed on without bias or the 0..1 mapping, since Shadow does both, unlike the mesh path, where
// the vertex stage does them.
const char* const WaterVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec3 u_waterCenter;
uniform float u_waterSize;
out vec3 v_worldPos;
out vec4 v_lightPos;
void main() {
    vec3 world = u_waterCenter + vec3(a_position.x * u_waterSize, 0.0, a_position.z * u_waterSize);
    v_worldPos = world;
    v_lightPos = u_lightViewProj * vec4(world, 1.0);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Wave phase comes from world x and z, so ripples keep their size and place when the sheet is
// scaled or moved. The summed slopes stay below 0.12, which keeps the normal within about 7
// degrees of upright. Reflection rises with the fifth power of grazing: facing 0.5 gives a fresnel
// of 0.07 and so 4 percent horizon colour, facing 0 gives 60 percent. In the full variant shadow
// dims the body and the highlight but not the reflected horizon; at strength 1 a blocked tap gives
// shadow 0.2 and a body factor of 0.64. Fog comes last, before the encoding.
const char* const WaterFragment = HD_LIGHT_COMMON R"(
in vec3 v_worldPos;
in vec4 v_lightPos;
uniform float u_time;
uniform vec3 u_waterColor;
uniform vec3 u_waterFarColor;
uniform vec3 u_skyHorizon;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform float u_shadowStrength;
layout(location = 0) out vec4 o_color;
// slope of a few travelling waves
vec2 Waves(vec2 p, float t) {
    vec2 s = vec2(0.0);
    s += vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 0.9 + t * 1.3) * 0.05;
    s += vec2(-0.5, 0.85) * cos(dot(p, vec2(-0.5, 0.85)) * 1.7 + t * 1.9) * 0.035;
#ifndef HD_SIMPLE_WATER
    s += vec2(0.95, -0.3) * cos(dot(p, vec2(0.95, -0.3)) * 3.1 + t * 2.7) * 0.02;
    s += vec2(0.2, 0.98) * cos(dot(p, vec2(0.2, 0.98)) * 5.3 + t * 3.3) * 0.012;
#endif
    return s;
}
void main() {
    vec2 slope = Waves(v_worldPos.xz, u_time);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 l = normalize(u_toLight);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float grazing = 1.0 - facing, grazing2 = grazing * grazing;
    float fresnel = 0.04 + 0.96 * grazing2 * grazing2 * grazing;
    vec3 body = mix(u_waterColor, u_waterFarColor, grazing2);
    vec3 h = normalize(l + v);
    // the sharp highlight and its glow share one logarithm
    float specLog = log2(max(dot(n, h), 1e-6));
#ifdef HD_SIMPLE_WATER
    // the low level: no shadow lookup (its filter is most of the water's cost) and the highlight only
    vec3 color = mix(body, u_skyHorizon, fresnel * 0.6);
    color += u_lightColor * exp2(specLog * 160.0) * 1.6;
#else
    float shadow = mix(1.0, Shadow(v_lightPos, 0.001), u_shadowStrength * 0.8);
    body *= 0.55 + 0.45 * shadow;
    vec3 color = mix(body, u_skyHorizon, fresnel * 0.6);
    float specular = exp2(specLog * 160.0) * 1.6 + exp2(specLog * 24.0) * 0.06;
    color += u_lightColor * specular * shadow;
#endif
    o_color = vec4(ToDisplay(ApplyFog(color, v_worldPos)), 1.0);
}
)";

// Positions arrive in world space, with no model matrix or instance inputs, so quads must already
// be turned towards the camera when the buffer is filled. This layout reuses locations 1 and 2 for
// uv and colour, unlike the mesh layout, so it needs its own vertex array.
const char* const EffectVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Shapes the quad into a soft disc by its uv: full strength out to 0.55 of the radius, nothing
// from the edge on. At uv (0.9, 0.5), d is 0.8 and the alpha factor about 0.42; the corners have d
// of 1.41 and get 0. With one uv axis held at 0.5 the same formula gives a band that fades towards
// both sides. Transparent pixels are not discarded and rgb is not multiplied by alpha, so
// source-alpha blending must be on.
const char* const EffectFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// Maps (0, 0) to the bottom left corner and u_screen to the top right: on 1280 x 720, (320, 540)
// becomes (-0.5, 0.5). u_screen must not be zero. a_uv changes meaning with the shape: for 1 and 2
// it is the offset from the shape's centre, in the same units as a_params, otherwise it is a
// texture coordinate. The shape code is interpolated like the rest and rounded in the fragment
// stage, so all vertices of a triangle must carry the same code, or pixels between them would pick
// another branch.
const char* const UiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec4 a_outline;
layout(location = 5) in float a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec4 v_outline;
out float v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    v_outline = a_outline;
    v_shape = a_shape;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes as described in UiDrawList.h. Colours are display values and reach the screen unchanged.
const char* const UiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
in vec4 v_outline;
in float v_shape;
uniform sampler2D u_image;
layout(location = 0) out vec4 o_color;
float RoundedRectDistance(vec2 p, vec2 halfSize, float r) {
    r = min(r, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    int shape = int(v_shape + 0.5);
    vec4 c = v_color;
    if (shape == 1) {
        float sd = RoundedRectDistance(v_uv, v_params.xy, v_params.z);
        float cover = clamp(0.5 - sd, 0.0, 1.0);
        if (v_params.w > 0.0) cover *= clamp(0.5 + sd + v_params.w, 0.0, 1.0);
        c.a *= cover;
    } else if (shape == 2) {
        float d = length(v_uv);
        float cover = clamp(0.5 - (d - v_params.x), 0.0, 1.0);
        if (v_params.y > 0.0) cover *= clamp(0.5 + (d - v_params.y), 0.0, 1.0);
        c.a *= cover;
    } else if (shape == 3) {
        float dist = texture(u_image, v_uv).a;
        float sd = (dist - v_params.x) / max(v_params.y, 1e-5); // pixels, positive inside
        float fill = clamp(sd + 0.5, 0.0, 1.0);
        if (v_params.z > 0.0) {
            float outer = clamp(sd + v_params.z + 0.5, 0.0, 1.0);
            vec4 o = v_outline;
            vec3 rgb = mix(o.rgb, c.rgb, fill);
            float a = mix(o.a * outer, c.a, fill);
            c = vec4(rgb, a);
        } else {
            c.a *= fill;
        }
    } else {
        c *= texture(u_image, v_uv);
    }
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

} // namespace engine::render::shaders
