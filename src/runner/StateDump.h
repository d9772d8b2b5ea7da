// The state dump written at exit (--dump-state) and the state file read after start-up (--state).
// Dump: first the sections of a save slot file, exactly as a slot would be written, then [state<N>] sections
// with one "=value" entry for every game-state slot 0-1196 (float slots as %f), then [scene], [fade] and
// [frame]; CR LF line ends. A dump loads back with --state to the same record.
#pragma once

#include <cstdint>
#include <string>

class CGameManager;

namespace runner {

bool WriteStateDump(const std::string& path, CGameManager& gm, int64_t frames, std::string& error);
std::string FormatStateDump(CGameManager& gm, int64_t frames);
// Loads the file into the record as loading a save slot does (new game, then the file's save sections,
// then the play seconds and the new-day flag cleared), then applies every [state<N>] section (N 0-1196), so
// every slot can be set. False with a message when the file cannot be read or a [state<N>] section holds a
// value that is not a number.
bool LoadStateFile(const std::string& path, CGameManager& gm, std::string& error);
// Applies only the [state<N>] sections of a text.
bool ApplyStateText(const std::string& text, CGameManager& gm, std::string& error);

}  // namespace runner
