// Small file helpers for tests: read and write whole files, split lines, fresh scratch directories.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// A fresh scratch directory under the build tree, removed and recreated. The process id keeps tests that
// ctest runs side by side out of each other's way.
inline std::filesystem::path ScratchDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::path(TEMBROW_BUILD_DIR) / "scratch" / (name + "." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A game directory of its own under `scratch`: DATA links to the build's generated folders, and DATA/SAVE
// is a fresh empty folder, so runs never see each other's settings or saves.
inline std::filesystem::path PrivateGameDir(const std::filesystem::path& scratch) {
  namespace fs = std::filesystem;
  const fs::path game = scratch / "game";
  fs::create_directories(game / "DATA" / "SAVE");
  const fs::path data = fs::path(TEMBROW_BUILD_DIR) / "DATA";
  if (fs::is_directory(data)) {
    for (const auto& e : fs::directory_iterator(data)) {
      const fs::path link = game / "DATA" / e.path().filename();
      if (e.path().filename() != "SAVE" && !fs::exists(link)) fs::create_directory_symlink(e.path(), link);
    }
  }
  return game;
}

}  // namespace testing_support
