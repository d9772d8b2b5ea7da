/*
 * Splits INI text into sections of lines, changes values in place and joins the lines up again.
 * Parse fills sections_ and index_; Find and Set go through index_ to a section and through
 * FindEntry to a line, and Text writes the same lists out in order. Both indexes hold positions,
 * not pointers, so they survive vector growth, but an inserted line makes its section's entries
 * stale until BuildIndex runs again.
 */
#include "save/IniDocument.h"

namespace {

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\v\f";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// Must fold the same letters as Key, A to Z only; otherwise a name could match in a short section
// and be missed once that section is indexed.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void IniDocument::BuildIndex(Section& s) {
  s.indexed = true;
  s.entries.clear();
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].isEntry) s.entries.emplace(Key(s.lines[i].text), i);  // keeps the first of a name
  }
}

std::ptrdiff_t IniDocument::FindEntry(const Section& s, std::string_view entry) {
  if (s.indexed) {
    auto it = s.entries.find(Key(entry));
    return it == s.entries.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].isEntry && EqualNoCase(s.lines[i].text, entry)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::string IniDocument::Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

void IniDocument::Clear() {
  sections_.clear();
  index_.clear();
}

// The returned reference lasts only until the next section is added, since sections_ may then move
// its elements.
IniDocument::Section& IniDocument::AddSection(std::string_view name, bool hasHeader) {
  sections_.emplace_back();
  Section& s = sections_.back();
  s.hasHeader = hasHeader;
  s.name = std::string(name);
  // The headerless first section stays out of index_, so Find and Set never reach the lines in it.
  if (hasHeader) index_.emplace(Key(name), sections_.size() - 1);  // keeps the first of a name
  return s;
}

void IniDocument::Parse(std::string_view text) {
  Clear();
  AddSection({}, false);
  std::size_t pos = 0;
  // A byte-order mark left by an editor that saved the file as UTF-8 is not part of the first line.
  while (text.substr(pos, 3) == "\xEF\xBB\xBF") pos += 3;
  while (pos < text.size()) {
    // A line ends at CR LF, LF or a lone CR (an editor that writes old Mac line ends).
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') pos = end + 2;

    std::string_view line = Trim(raw);
    if (!line.empty() && line.front() == '[') {
      // The last bracket ends the name, so "[a]b]" names the section "a]b". A line without a
      // closing bracket falls through and is read as an entry or kept.
      std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        AddSection(Trim(line.substr(1, close - 1)), true);
        continue;
      }
    }
    Section& s = sections_.back();
    Line l;
    // The first '=' splits the line: "a = b=c" gives the name "a" and the value "b=c".
    std::size_t eq = line.find('=');
    if (!line.empty() && line.front() != ';' && eq != std::string_view::npos) {
      l.isEntry = true;
      l.text = std::string(Trim(line.substr(0, eq)));
      l.value = std::string(Trim(line.substr(eq + 1)));
    } else {
      // Stored untrimmed, so the indentation of a comment comes back out unchanged.
      l.text = std::string(raw);
    }
    s.lines.push_back(std::move(l));
  }
  for (Section& s : sections_) {
    // Comments and blank lines count too: a section of 16 lines is searched one by one, one of 17
    // gets an index.
    if (s.lines.size() > kIndexFrom) BuildIndex(s);
  }
}

// The pointer leads into the document and holds only until the next Parse, Clear or Set.
const std::string* IniDocument::Find(std::string_view section, std::string_view entry) const {
  auto si = index_.find(Key(section));
  if (si == index_.end()) return nullptr;
  const Section& s = sections_[si->second];
  const std::ptrdiff_t at = FindEntry(s, entry);
  return at < 0 ? nullptr : &s.lines[static_cast<std::size_t>(at)].value;
}

void IniDocument::Set(std::string_view section, std::string_view entry, std::string_view value) {
  if (sections_.empty()) AddSection({}, false);
  auto si = index_.find(Key(section));
  Section* s = si == index_.end() ? &AddSection(section, true) : &sections_[si->second];
  const std::ptrdiff_t found = FindEntry(*s, entry);
  if (found >= 0) {
    s->lines[static_cast<std::size_t>(found)].value = std::string(value);
    return;
  }
  // After the last line that is not blank, so a blank line that separates sections stays below.
  std::size_t at = s->lines.size();
  while (at > 0 && !s->lines[at - 1].isEntry && Trim(s->lines[at - 1].text).empty()) --at;
  Line l;
  l.isEntry = true;
  l.text = std::string(entry);
  l.value = std::string(value);
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(l));
  // The insert moved the later lines down, so the positions are rebuilt in full; this also indexes
  // a section that just grew from 16 to 17 lines.
  if (s->indexed || s->lines.size() > kIndexFrom) BuildIndex(*s);
}

std::string IniDocument::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    if (s.hasHeader) {
      out += '[';
      out += s.name;
      out += "]\r\n";
    }
    for (const Line& l : s.lines) {
      out += l.text;
      if (l.isEntry) {
        out += '=';
        out += l.value;
      }
      out += "\r\n";
    }
  }
  return out;
}
