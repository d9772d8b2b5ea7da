/*
 * Holds the GLSL sources that draw sprites and hands them to BuildProgram, which returns the
 * program, or 0 with the reason in error.
 */
#include "platform/sdl/GlSpriteProgram.h"

#include "platform/sdl/GlShader.h"

namespace platform::sdl {
namespace {

// The depth step runs before GL divides by w, so it subtracts p.w rather than 1: with w = 2, z = 1
// becomes 0, the middle of either range after the divide.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in uint a_unit;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_colour;
flat out uint v_unit;
void main() {
  // u_matrix holds the game's row-vector matrix, read by GL as its transpose: M^T * v == v * M.
  vec4 p = u_matrix * vec4(a_position, 1.0);
  p.z = 2.0 * p.z - p.w;  // the game's depth 0..1 to GL's -1..1
  gl_Position = p;
  v_uv = a_uv;
  v_colour = a_colour;
  v_unit = a_unit;
}
)";

// The threshold is half a byte step: alpha 1/255 draws, 0 is discarded.
const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
flat in uint v_unit;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 t = v_unit == 0u ? texture(u_texture, v_uv) : vec4(1.0);  // unit 255: plain colour
  vec4 c = t * v_colour;
  if (c.a * 255.0 < 0.5) discard;  // alpha test: passes when alpha > 0
  o_colour = c;
}
)";

}  // namespace

GLuint BuildSpriteProgram(std::string& error) { return BuildProgram(kVertexShader, kFragmentShader, error); }

}  // namespace platform::sdl
