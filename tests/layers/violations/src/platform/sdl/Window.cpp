// Fixture for the layer check: the back end may include SDL (no finding here).
#include <SDL.h>
#include <epoxy/gl.h>
