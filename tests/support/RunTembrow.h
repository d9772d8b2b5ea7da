// Runs the tembrow executable for scenario tests and gives back its exit status, stderr, and helpers to read
// the files it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int status = -1;  // exit code, or -1 when it did not exit normally
  std::string err;
};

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

// A fresh scratch directory under the build tree, removed and recreated.
inline std::filesystem::path ScratchDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(TEMBROW_BUILD_DIR) / "scratch" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Arguments are passed to a shell, so keep them to plain paths and option words.
inline RunResult RunTembrow(const std::string& args, const std::filesystem::path& scratch) {
  const std::filesystem::path errPath = scratch / "stderr.txt";
  std::string cmd = std::string("'") + TEMBROW_EXE + "' " + args + " 2>'" + errPath.string() + "' >/dev/null";
  int rc = std::system(cmd.c_str());
  RunResult r;
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  r.err = ReadFile(errPath);
  return r;
}

}  // namespace testing_support
