// Input scripts: one event per line, "F event ...", applied to the devices before frame F polls them.
//   F key NAME down|up       F press NAME [N]        F mouse X Y
//   F button left|right|middle down|up              F click left|right [N]
//   F wheel up|down          F close                 F answer yes|no|cancel       F quit
// '#' starts a comment; blank lines are ignored. A malformed line is an error naming the line.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace runner {

struct ScriptEvent {
  enum class Kind { Key, Mouse, Button, Wheel, Close, Answer, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Key;
  int code = 0;     // Key: scan code; Button: 0 left, 1 right, 2 middle; Wheel: +1 / -1; Answer: 0 yes 1 no 2 cancel
  bool down = false;
  int x = 0, y = 0;  // Mouse
  int line = 0;      // source line, for messages
};

// Parses a whole script. Presses and clicks become a down event at F and an up event at F+N. The result is
// ordered by frame, keeping file order within a frame.
bool ParseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error);
// The scan code of a key name of the script, or -1.
int KeyCodeForName(const std::string& name);

}  // namespace runner
