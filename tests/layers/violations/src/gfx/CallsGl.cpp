// Fixture for the layer check: graphics code that calls OpenGL and SDL itself.
#include <GL/gl.h>
  #  include <SDL.h>
