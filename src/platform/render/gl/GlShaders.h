#pragma once
// GLSL ES 3.00 sources of the two programs: lit meshes (instanced, one blend shape mixed on the
// GPU) and the stream of sprites, glyphs, lines, particles and interface pictures.
namespace mt::gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kStreamVertexShader;
extern const char* const kStreamFragmentShader;

}  // namespace mt::gl
