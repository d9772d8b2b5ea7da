/*
 * Picks the game folder from the explicit option, DATA beside the executable or the installed
 * share folder, in that order, and falls back to the executable's folder.
 */
#include "runner/GamePaths.h"

#include <filesystem>

namespace runner {

namespace fs = std::filesystem;

GamePaths ResolveGamePaths(const std::string& gameDirOption, const std::string& exeDir,
                           const char* xdgDataHome, const char* home) {
  if (!gameDirOption.empty()) return {gameDirOption, ""};
  std::error_code ec;
  if (fs::is_directory(fs::path(exeDir) / "DATA", ec)) return {exeDir, ""};
  // exeDir must come without a trailing slash: the parent of /opt/bin is /opt, that of /opt/bin/
  // is /opt/bin.
  const fs::path shared = fs::path(exeDir).parent_path() / "share" / "tembrow";
  if (!fs::is_directory(shared / "DATA", ec)) return {exeDir, ""};
  GamePaths p;
  p.gameDir = fs::weakly_canonical(shared, ec).string();
  if (ec) p.gameDir = shared.string();
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (xdgDataHome && xdgDataHome[0] == '/') {
    p.saveDir = (fs::path(xdgDataHome) / "tembrow" / "SAVE").string();
  } else if (home && home[0] == '/') {
    p.saveDir = (fs::path(home) / ".local" / "share" / "tembrow" / "SAVE").string();
  }
  return p;
}

}  // namespace runner
