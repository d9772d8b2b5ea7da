// The state dump written at exit (--dump-state) and the state file read after start-up (--state).
// Dump: [state<N>] sections with "=value" lines for every game-state slot 0-1196 (float slots as %f), then
// [scene], [fade] and [frame], CR LF line ends.
#pragma once

#include <cstdint>
#include <string>

class CGameManager;

namespace runner {

bool WriteStateDump(const std::string& path, CGameManager& gm, int64_t frames, std::string& error);
std::string FormatStateDump(CGameManager& gm, int64_t frames);
// Applies every [state<N>] section of the file (N 0-1196) to the game state. False with a message when the
// file cannot be read or a section holds a value that is not a number.
bool LoadStateFile(const std::string& path, CGameManager& gm, std::string& error);
bool ApplyStateText(const std::string& text, CGameManager& gm, std::string& error);

}  // namespace runner
