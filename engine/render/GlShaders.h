#pragma once
// Shader sources of the GL backend, without their version line (GlProgram::Header adds it), written in
// the common subset of GLSL 3.30 core and GLSL ES 3.00.
//
// Colour handling: every colour input is a display (sRGB) value. Lit passes (meshes, sky, water)
// decode to linear light, shade, fog, and encode back to display values at the end. Unlit meshes,
// particles, trails and the UI write their display values unchanged.
namespace engine::render::shaders {

extern const char* const MeshVertex;   // lit; with "#define HD_TEXTURED" in front, the textured variant
extern const char* const MeshFragment; // (the same define on both stages)
extern const char* const UnlitVertex;
extern const char* const UnlitFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const WaterVertex;
extern const char* const WaterFragment;
extern const char* const EffectVertex;
extern const char* const EffectFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace engine::render::shaders
