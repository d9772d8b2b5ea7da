// The tembrow executable: parses the command line, installs the back ends, runs the game loop with the
// automation hooks (input script, trace, screenshots, frame limit) and writes the state dump at exit.
#pragma once

namespace runner {
int Main(int argc, char** argv);
}
