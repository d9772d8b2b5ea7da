#include "save/IniDocument.h"

namespace {

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\v\f";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

}  // namespace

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

IniDocument::Section& IniDocument::AddSection(std::string_view name, bool hasHeader) {
  sections_.emplace_back();
  Section& s = sections_.back();
  s.hasHeader = hasHeader;
  s.name = std::string(name);
  if (hasHeader) index_.emplace(Key(name), sections_.size() - 1);  // keeps the first of a name
  return s;
}

void IniDocument::Parse(std::string_view text) {
  Clear();
  AddSection({}, false);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    std::string_view line = Trim(raw);
    if (!line.empty() && line.front() == '[') {
      std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        AddSection(Trim(line.substr(1, close - 1)), true);
        continue;
      }
    }
    Section& s = sections_.back();
    Line l;
    std::size_t eq = line.find('=');
    if (!line.empty() && line.front() != ';' && eq != std::string_view::npos) {
      l.isEntry = true;
      l.text = std::string(Trim(line.substr(0, eq)));
      l.value = std::string(Trim(line.substr(eq + 1)));
      s.entries.emplace(Key(l.text), s.lines.size());
    } else {
      l.text = std::string(raw);
    }
    s.lines.push_back(std::move(l));
  }
}

const std::string* IniDocument::Find(std::string_view section, std::string_view entry) const {
  auto si = index_.find(Key(section));
  if (si == index_.end()) return nullptr;
  const Section& s = sections_[si->second];
  auto ei = s.entries.find(Key(entry));
  if (ei == s.entries.end()) return nullptr;
  return &s.lines[ei->second].value;
}

void IniDocument::Set(std::string_view section, std::string_view entry, std::string_view value) {
  if (sections_.empty()) AddSection({}, false);
  auto si = index_.find(Key(section));
  Section* s = si == index_.end() ? &AddSection(section, true) : &sections_[si->second];
  const std::string key = Key(entry);
  auto ei = s->entries.find(key);
  if (ei != s->entries.end()) {
    s->lines[ei->second].value = std::string(value);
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
  for (auto& e : s->entries) {
    if (e.second >= at) ++e.second;
  }
  s->entries.emplace(key, at);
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
