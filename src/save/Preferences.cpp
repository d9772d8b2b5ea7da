/*
 * Reads and writes the preferences through one table, kKeys, built from the same macro list that
 * declares the members. LoadText scans the text itself, so that it can warn with line numbers, and
 * hands each value to Parse; SaveText turns each member back into words with Text and lets
 * IniDocument place them among the existing lines. Load and Save add the file access around these
 * two. Comparison walks the table as well, so a new list line takes part everywhere.
 */
#include "save/Preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "save/FileStore.h"
#include "save/IniDocument.h"

namespace {

enum class Kind { Int, Bool, Choice };

// Exactly one of the two member pointers is set: boolMember for Bool, intMember for Int and
// Choice. The range lo to hi is checked for Int alone.
struct KeyInfo {
  const char* section;
  const char* key;
  Kind kind;
  int def, lo, hi;
  const char* words;  // Choice: "a|b|c"
  int CPreferences::*intMember;
  bool CPreferences::*boolMember;
};

// The comma at the end is part of the entry, so the expanded list forms the initialiser of kKeys.
#define TEMBROW_PREF_INFO_INT(member, section, key, def, lo, hi) \
  {section, key, Kind::Int, def, lo, hi, nullptr, &CPreferences::member, nullptr},
#define TEMBROW_PREF_INFO_BOOL(member, section, key, def) \
  {section, key, Kind::Bool, def, 0, 1, nullptr, nullptr, &CPreferences::member},
#define TEMBROW_PREF_INFO_CHOICE(member, section, key, def, words) \
  {section, key, Kind::Choice, def, 0, 0, words, &CPreferences::member, nullptr},
const KeyInfo kKeys[] = {
    TEMBROW_PREFERENCES(TEMBROW_PREF_INFO_INT, TEMBROW_PREF_INFO_BOOL, TEMBROW_PREF_INFO_CHOICE)};
#undef TEMBROW_PREF_INFO_INT
#undef TEMBROW_PREF_INFO_BOOL
#undef TEMBROW_PREF_INFO_CHOICE

// Only text from the file is lowered, not the table, so sections, keys and choice words in the
// list must be spelled in lower case to match.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

// LoadText splits at LF alone, so the CR of a CR LF line end is removed here.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(const char* list) {
  // Starts with one empty word for the first letters to go into, so the result is never empty and
  // Text can fall back on words[0].
  std::vector<std::string> out(1);
  for (const char* p = list; *p; ++p) {
    if (*p == '|')
      out.emplace_back();
    else
      out.back() += *p;
  }
  return out;
}

std::string Expected(const KeyInfo& k) {
  switch (k.kind) {
    case Kind::Int:
      return "a whole number from " + std::to_string(k.lo) + " to " + std::to_string(k.hi);
    case Kind::Bool:
      return "true or false";
    case Kind::Choice: {
      std::string w = k.words;
      for (char& c : w) {
        if (c == '|') c = '/';
      }
      return "one of " + w;
    }
  }
  return {};
}

std::string Text(const CPreferences& p, const KeyInfo& k) {
  switch (k.kind) {
    case Kind::Int:
      return std::to_string(p.*k.intMember);
    case Kind::Bool:
      return p.*k.boolMember ? "true" : "false";
    case Kind::Choice: {
      const std::vector<std::string> words = Words(k.words);
      const int i = p.*k.intMember;
      return i >= 0 && i < int(words.size()) ? words[i] : words[0];
    }
  }
  return {};
}

// Stores the value when it fits the key; false (nothing stored) otherwise.
bool Parse(CPreferences& p, const KeyInfo& k, std::string_view text) {
  const std::string v = Lower(text);
  switch (k.kind) {
    case Kind::Int: {
      // Without this test strtoll would turn an empty value into 0 with nothing left over, and
      // "width=" would pass as 0.
      if (v.empty()) return false;
      char* end = nullptr;
      errno = 0;
      const long long n = std::strtoll(v.c_str(), &end, 10);
      // errno catches numbers too large for long long and *end catches trailing text such as
      // "800px". The range is tested before the cast to int, so nothing is cut off: 20000 for a
      // width fails against 16384.
      if (errno || *end || n < k.lo || n > k.hi) return false;
      p.*k.intMember = int(n);
      return true;
    }
    case Kind::Bool:
      if (v == "true" || v == "1" || v == "yes" || v == "on")
        p.*k.boolMember = true;
      else if (v == "false" || v == "0" || v == "no" || v == "off")
        p.*k.boolMember = false;
      else
        return false;
      return true;
    case Kind::Choice: {
      const std::vector<std::string> words = Words(k.words);
      for (size_t i = 0; i < words.size(); ++i) {
        // The position in the list is the stored value ("instant" gives 3), so the order of the
        // words must agree with the enums in the class.
        if (v == words[i]) {
          p.*k.intMember = int(i);
          return true;
        }
      }
      return false;
    }
  }
  return false;
}

}  // namespace

std::string CPreferences::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/tembrow/tembrow.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/tembrow/tembrow.ini";
  // Load and Save both return false for an empty path without touching a file.
  return {};
}

bool CPreferences::Load(const std::string& path) {
  std::string text;
  if (path.empty() || !filestore::ReadFile(path, text)) return false;
  LoadText(text, path);
  return true;
}

// Keys the text does not set keep what the object already holds, which is the defaults only on a
// newly built object.
void CPreferences::LoadText(const std::string& text, const std::string& origin) {
  auto warn = [&](int line, const std::string& what) {
    std::fprintf(stderr, "tembrow: %s:%d: %s\n", origin.c_str(), line, what.c_str());
  };
  std::set<std::string> sections;
  for (const KeyInfo& k : kKeys) sections.insert(k.section);
  std::set<const KeyInfo*> seen;
  std::string section;
  // True before any header, so a key up there is looked up under an empty section name, matches
  // nothing and is reported as unknown.
  bool knownSection = true;
  int lineNo = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // The section before a broken header stays in force for the lines that follow. A lone "["
      // also ends here, so the size() - 2 below cannot wrap.
      if (line.back() != ']') {
        warn(lineNo, "'" + std::string(line) + "' is not a section header; ignored");
        continue;
      }
      section = Lower(Trim(line.substr(1, line.size() - 2)));
      knownSection = sections.count(section) > 0;
      if (!knownSection) warn(lineNo, "unknown section [" + section + "]; ignored");
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      warn(lineNo, "'" + std::string(line) + "' is not key=value; ignored");
      continue;
    }
    if (!knownSection) continue;
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    const KeyInfo* info = nullptr;
    for (const KeyInfo& k : kKeys) {
      if (section == k.section && key == k.key) info = &k;
    }
    if (!info) {
      warn(lineNo, "unknown key '" + key + "' in [" + section + "]; ignored");
      continue;
    }
    // Marked as seen before the value is parsed, so a bad first entry still counts: "width=abc"
    // followed by "width=800" does not set 800.
    if (!seen.insert(info).second) continue;  // the first entry of a name wins
    if (!Parse(*this, *info, value)) {
      CPreferences defaults;
      warn(lineNo, "[" + section + "] " + key + "=" + std::string(value) + " is not " + Expected(*info) +
                       "; using " + Text(defaults, *info));
    }
  }
}

std::string CPreferences::SaveText(const std::string& existing) const {
  IniDocument doc;
  doc.Parse(existing);
  // Every key is written, defaults included; missing ones are added in table order.
  for (const KeyInfo& k : kKeys) doc.Set(k.section, k.key, Text(*this, k));
  // The document writes CR LF; a Linux config file reads best with plain line feeds.
  std::string out;
  const std::string crlf = doc.Text();
  out.reserve(crlf.size());
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') continue;
    out += crlf[i];
  }
  return out;
}

bool CPreferences::Save(const std::string& path) const {
  if (path.empty()) return false;
  std::string old;
  const bool existed = filestore::ReadFile(path, old);
  const std::string text = SaveText(existed ? old : std::string());
  // The new text has plain line feeds, so a file with CR LF line ends differs and is rewritten.
  if (existed && text == old) return true;
  return filestore::WriteFileAtomically(path, text);
}

bool CPreferences::operator==(const CPreferences& other) const {
  for (const KeyInfo& k : kKeys) {
    if (k.boolMember ? this->*k.boolMember != other.*k.boolMember
                     : this->*k.intMember != other.*k.intMember) {
      return false;
    }
  }
  return true;
}
