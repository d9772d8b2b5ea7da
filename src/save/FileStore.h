// Whole-file reads and crash-safe writes for the settings and save files.
#pragma once

#include <cstddef>
#include <string>

namespace filestore {

// The settings and save files are named as the game names them, "DATA/SAVE/<file>", relative to the game
// directory. An installed game keeps them in the player's own data folder instead: with a save directory
// set, every path that begins with "DATA/SAVE/" is read and written under it (the name the game uses, in
// traces too, stays the same). Empty: paths are taken as given.
void SetSaveDirectory(const std::string& dir);
const std::string& SaveDirectory();
// Where a path is read and written.
std::string Resolve(const std::string& path);

// Reads a regular file whole. False when it does not exist or cannot be opened.
bool ReadFile(const std::string& path, std::string& out);

// The largest settings or save file read (the largest slot file the game writes is about 20 KB).
constexpr std::size_t kMaxGameFileBytes = std::size_t{1} << 20;
enum class ReadResult { kRead, kMissing, kTooLarge };
// Reads a regular file whole when it holds at most maxBytes; a larger one is not read (out stays empty).
ReadResult ReadFileUpTo(const std::string& name, std::size_t maxBytes, std::string& out);
// The name a refused file NAME is set aside under: NAME.refused, or NAME.refused.2, .3, ... when that is taken.
std::string RefusedName(const std::string& name);
// Renames a file that was refused as too large to RefusedName(NAME) beside it, so nothing the user had is
// lost when the game writes NAME anew. False when it cannot.
bool SetAsideRefused(const std::string& name);

// Removes the temporary files that writes to the files of dir leave behind when they are interrupted (a crash,
// a kill): ".NAME.tmp" files not touched for a minute (a write in progress takes milliseconds). dir is a game
// path: DATA/SAVE stands for the save folder wherever it is.
void RemoveStaleTemporaries(const std::string& dir);

// Replaces the file with text so that, whatever happens during the write (a crash, a kill, power loss), the
// file afterwards holds either its old content or the whole new text: the text goes to a temporary file in
// the same directory, is flushed to the disk and then renamed over the file (after a power loss the file may
// still hold its old text, never a mixture). Missing parent directories are created. False when any step
// fails (the old file is then untouched).
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace filestore
