// Where the game finds its DATA and keeps its settings and saves.
//   --game-dir DIR:            DIR holds DATA/, saves in DIR/DATA/SAVE (as always).
//   run from the build tree:   DATA/ beside the executable, saves in its DATA/SAVE (portable).
//   installed (P/bin/tembrow): DATA in P/share/tembrow/DATA, read only; settings and saves in
//                              $XDG_DATA_HOME/tembrow/SAVE (default ~/.local/share/tembrow/SAVE).
#pragma once

#include <string>

namespace runner {

struct GamePaths {
  std::string gameDir;  // the folder holding DATA/; the game's paths are relative to it
  std::string saveDir;  // where DATA/SAVE/ files go instead; empty: DATA/SAVE in the game folder
};

// `gameDirOption` is --game-dir (empty when not given), `exeDir` the executable's folder; xdgDataHome and
// home are the environment's values (null when unset).
GamePaths ResolveGamePaths(const std::string& gameDirOption, const std::string& exeDir,
                           const char* xdgDataHome, const char* home);

}  // namespace runner
