/*
 * Keeps a string of '0' and '1' marks per script, indexed by page number, and moves it between
 * memory and a text file. Load replaces the whole record, MarkRead adds to it, and Save writes it
 * back only if a mark was added. Scripts are looked up by file name alone, so a path with folders
 * and one without reach the same marks.
 */
#include "story/ReadPages.h"

#include <sstream>

#include "save/FileStore.h"

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;  // far above any real record; a larger file is not read

// The name a script goes by in the record: its file name without the folders.
std::string Key(const std::string& script) {
  const std::size_t slash = script.find_last_of('/');
  return slash == std::string::npos ? script : script.substr(slash + 1);
}
}  // namespace

void CReadPages::Load(const std::string& path) {
  marks_.clear();
  changed_ = false;
  std::string text;
  if (!filestore::ReadFile(path, text) || text.size() > kMaxFileBytes) return;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    const std::string marks = line.substr(eq + 1);
    // At most 1000 marks, for pages 0 to 999. One bad character drops the whole line, not just
    // that mark.
    if (marks.size() > kMaxPage + 1 || marks.find_first_not_of("01") != std::string::npos) continue;
    marks_[line.substr(0, eq)] = marks;
  }
}

bool CReadPages::Save(const std::string& path) {
  if (!changed_) return true;
  std::string text;
  for (const auto& [script, marks] : marks_) text += script + "=" + marks + "\n";
  // On failure changed_ stays set, so a later Save tries again.
  if (!filestore::WriteFileAtomically(path, text)) return false;
  changed_ = false;
  return true;
}

bool CReadPages::IsRead(const std::string& script, int page) const {
  if (page < 0 || page > kMaxPage) return false;
  const auto it = marks_.find(Key(script));
  return it != marks_.end() && static_cast<std::size_t>(page) < it->second.size() && it->second[page] == '1';
}

void CReadPages::MarkRead(const std::string& script, int page) {
  if (page < 0 || page > kMaxPage || IsRead(script, page)) return;
  std::string& marks = marks_[Key(script)];
  // Skipped pages are filled in as unread: marking page 3 of a new script gives "0001".
  if (marks.size() <= static_cast<std::size_t>(page)) marks.resize(page + 1, '0');
  marks[page] = '1';
  changed_ = true;
}
