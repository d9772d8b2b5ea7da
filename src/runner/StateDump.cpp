#include "runner/StateDump.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/GameManager.h"

namespace runner {
namespace {

void Entry(std::string& out, const std::string& section, const std::string& value) {
  out += "[" + section + "]\r\n=" + value + "\r\n";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string FormatStateDump(CGameManager& gm, int64_t frames) {
  std::string out;
  char value[64];
  for (int i = 0; i < slot::kStateCount; ++i) {
    int32_t raw = gm.Slot(i);
    if (IsFloatSlot(i)) {
      float f;
      std::memcpy(&f, &raw, sizeof f);
      std::snprintf(value, sizeof value, "%f", static_cast<double>(f));
    } else {
      std::snprintf(value, sizeof value, "%d", raw);
    }
    Entry(out, "state" + std::to_string(i), value);
  }
  Entry(out, "scene", std::to_string(gm.CurrentSceneId()));
  Entry(out, "fade", std::to_string(gm.GetFadeLevel()));
  std::snprintf(value, sizeof value, "%" PRId64, frames);
  Entry(out, "frame", value);
  return out;
}

bool WriteStateDump(const std::string& path, CGameManager& gm, int64_t frames, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the state dump '" + path + "'";
    return false;
  }
  out << FormatStateDump(gm, frames);
  out.close();
  if (!out) {
    error = "writing the state dump '" + path + "' failed";
    return false;
  }
  return true;
}

bool ApplyStateText(const std::string& text, CGameManager& gm, std::string& error) {
  std::istringstream in(text);
  std::string line, section;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      section = line.back() == ']' ? Lower(Trim(line.substr(1, line.size() - 2))) : std::string();
      continue;
    }
    if (section.rfind("state", 0) != 0 || section.size() == 5) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos || !Trim(line.substr(0, eq)).empty()) continue;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(section.c_str() + 5, &end, 10);
    if (*end || n < 0 || n >= slot::kStateCount) continue;  // not a state slot: belongs to someone else
    std::string v = Trim(line.substr(eq + 1));
    const int index = static_cast<int>(n);
    if (IsFloatSlot(index)) {
      float f = std::strtof(v.c_str(), &end);
      if (v.empty() || *end) {
        error = "state file line " + std::to_string(lineNo) + ": [" + section + "] needs a number, not '" + v + "'";
        return false;
      }
      std::memcpy(&gm.Slot(index), &f, sizeof f);
    } else {
      long long iv = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || *end || errno || iv < INT32_MIN || iv > INT32_MAX) {
        error = "state file line " + std::to_string(lineNo) + ": [" + section + "] needs a whole number, not '" +
                v + "'";
        return false;
      }
      gm.Slot(index) = static_cast<int32_t>(iv);
    }
  }
  return true;
}

bool LoadStateFile(const std::string& path, CGameManager& gm, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the state file '" + path + "'";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ApplyStateText(text, gm, error);
}

}  // namespace runner
