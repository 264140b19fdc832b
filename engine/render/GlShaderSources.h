#pragma once
// GLSL of the built-in programs, written once for both OpenGL 3.3 core and OpenGL ES 3.0: the
// version line and precision statements are put in front when compiling.
namespace Engine::GlShaderSources {

// Vertex attributes shared by every mesh and by particle and overlay quads.
constexpr int kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kProbeVertex;
extern const char* const kProbeFragment;
// The program that stands in for any that fails to build: flat material colour.
extern const char* const kFallbackVertex;
extern const char* const kFallbackFragment;

}  // namespace Engine::GlShaderSources
