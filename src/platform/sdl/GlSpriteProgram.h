// The shader program of sprites and billboards: the game's row-vector matrix and depth 0..1 converted in the
// vertex shader; texel x colour, alpha test passing alpha > 0, plain colour for untextured quads.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace platform::sdl {

// Vertex attributes: 0 position (vec3), 1 uv (vec2), 2 colour (normalised RGBA bytes), 3 texture unit (uint:
// 0 textured, 255 plain colour). Uniforms: u_matrix, u_texture. 0 with the reason when GL cannot build it
// (the reason starts with the stage that failed).
GLuint BuildSpriteProgram(std::string& error);

}  // namespace platform::sdl
