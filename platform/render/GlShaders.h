#pragma once

// GLSL 3.30 sources of the OpenGL backend's programs.

namespace engine::glsl {

/// Lit and unlit meshes, instanced (per-instance model matrix, colour, uv transform, params).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth-only pass of shadow casters into the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky gradient behind everything, on one full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing glows and tumbling confetti, instanced quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Edge smoothing of the 3D picture (fast approximate antialiasing), one full-screen triangle.
extern const char* const kSmoothVertex;
extern const char* const kSmoothFragment;
/// Overlay rectangles in screen pixels: flat, rounded, textured, glyph masks, clipped.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::glsl
