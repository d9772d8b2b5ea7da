// Helpers for scenario tests that set slots with --state and read the trace and --dump-state output.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/Files.h"

namespace testing_support {

// Game-state slots that many scenario tests set or read, numbered as the save block lays them out (a test's
// other slots stay beside it). kFlags is event flag 0.
constexpr int kMoney = 410, kDayCount = 411, kTimeOfDay = 412, kShopLevel = 579, kFlags = 666, kPaymentFlag = 866,
              kDifficulty = 1106, kNewDay = 1196;

// A --state file that sets the given game-state slots.
inline std::string StateFile(const std::vector<std::pair<int, int>>& slots) {
  std::string text;
  for (const auto& [slot, value] : slots) {
    text += "[state" + std::to_string(slot) + "]\r\n=" + std::to_string(value) + "\r\n";
  }
  return text;
}

// The value of one slot in a state dump; -999999 when the dump does not hold it.
inline int DumpSlot(const std::filesystem::path& dump, int slot) {
  const std::vector<std::string> lines = Lines(ReadFile(dump));
  const std::string header = "[state" + std::to_string(slot) + "]";
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == header) return std::stoi(lines[i + 1].substr(1));
  }
  return -999999;
}

// The frames at which the trace holds exactly `text`.
inline std::vector<int> FramesOf(const std::filesystem::path& trace, const std::string& text) {
  std::vector<int> frames;
  for (const std::string& l : Lines(ReadFile(trace))) {
    const size_t space = l.find(' ');
    if (space != std::string::npos && l.substr(space + 1) == text) frames.push_back(std::stoi(l.substr(0, space)));
  }
  return frames;
}

}  // namespace testing_support
