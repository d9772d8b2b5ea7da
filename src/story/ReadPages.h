// Which story pages the player has already read, in any earlier play: one line per script file with a
// mark for each page number. Kept in its own file beside the saves (never in Setting.sav), so holding the
// skip keys can pass over pages already read and stop at new ones.
#pragma once

#include <map>
#include <string>

class CReadPages {
 public:
  static constexpr const char* kFile = "DATA/SAVE/ReadPages.txt";
  static constexpr int kMaxPage = 999;  // page numbers above this are neither kept nor reported

  // Reads the file (a missing or unreadable one is an empty record). Lines other than "FILE=MARKS", marks
  // other than '0'/'1', and overlong lines are ignored.
  void Load(const std::string& path = kFile);
  // Writes the record when it changed since it was loaded or saved; false when the write fails.
  bool Save(const std::string& path = kFile);

  bool IsRead(const std::string& script, int page) const;
  void MarkRead(const std::string& script, int page);
  bool Changed() const { return changed_; }

 private:
  std::map<std::string, std::string> marks_;  // script file name -> '1' per page read
  bool changed_ = false;
};
