// Translation of SDL's USB-style scan codes into the PC keyboard set-1 codes the game's key table uses
// (extended keys carry bit 0x80, as the seam's key constants do).
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The set-1 code of an SDL scan code; 0 for keys the table does not know.
int ToSet1(SDL_Scancode code);

}  // namespace platform::sdl
