// How the desktop window opens and behaves: the player's preferences as the back end takes them (the runner
// fills this from tembrow.ini and the command line; the back end knows nothing of the file).
#pragma once

#include <string>

namespace platform::sdl {

struct DesktopOptions {
  int width = 0, height = 0;       // client size in window units; 0: chosen from the usable desktop area
  int x = -1, y = -1;              // window position; -1: centred
  bool fullscreen = false;         // borderless fullscreen on the desktop's own mode
  bool integerScaling = false;     // whole-number scale steps, sharp pixels; otherwise any scale, filtered
  bool pauseUnfocused = true;      // frames and sound stop while the window is unfocused or minimised
  bool gamepad = true;             // open game controllers
  std::string controllerMappings;  // an SDL game controller mapping file to add, when it exists
};

}  // namespace platform::sdl
