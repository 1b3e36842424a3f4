#pragma once
// GLSL of the GL back end. Written for GLSL 330 core and kept inside GLSL ES 3.00: no implicit
// int/float conversions, no layout bindings, explicit float literals. Material properties are
// uniforms of the same name ("_Color", "_MainTex"), keywords are preprocessor defines.
namespace atelier::glsl {
// Shared by every program that reads the frame (UBO "FrameData") and, when skinned, the bones.
extern const char* const kCommon;
extern const char* const kMeshVertex;
extern const char* const kToonFragment;
extern const char* const kUnlitFragment;
extern const char* const kOutlineFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
} // namespace atelier::glsl
