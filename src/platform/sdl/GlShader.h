// Compiling and linking the GL programs of the desktop device.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace platform::sdl {

// Builds a program from a vertex and a fragment shader. 0 with the reason when GL cannot; the reason starts
// with the stage that failed ("vertex shader: ", "fragment shader: " or "link: ").
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace platform::sdl
