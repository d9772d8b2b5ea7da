// Whole-file reads and crash-safe writes for the settings and save files.
#pragma once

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

// Replaces the file with text so that, whatever happens during the write (a crash, a kill, power loss), the
// file afterwards holds either its old content or the whole new text: the text goes to a temporary file in
// the same directory, is flushed to the disk and then renamed over the file (after a power loss the file may
// still hold its old text, never a mixture). Missing parent directories are created. False when any step
// fails (the old file is then untouched).
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace filestore
