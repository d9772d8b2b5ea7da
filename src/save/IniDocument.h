// One INI text held in memory while a settings or save file is read or written: sections of lines, each
// line either an entry (name = value) or kept as it stands (comments, blank lines, anything else), so a file
// is written back with every line it had. Section and entry names are matched without regard to ASCII case;
// the first section and the first entry of a name win, as with the platform's profile calls.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniDocument {
 public:
  // Replaces the content with the lines of text (CR LF, LF or CR line ends; any bytes).
  void Parse(std::string_view text);
  void Clear();
  // The value text of an entry (surrounding blanks removed), or nullptr when the entry is missing.
  const std::string* Find(std::string_view section, std::string_view entry) const;
  // Sets an entry's value: an existing entry keeps its place and its name; a new entry goes after the last
  // non-blank line of its section; a new section is appended at the end.
  void Set(std::string_view section, std::string_view entry, std::string_view value);
  // The whole text, every line ending in CR LF.
  std::string Text() const;

 private:
  struct Line {
    bool isEntry = false;
    std::string text;   // the whole line for a kept line, the entry name for an entry
    std::string value;  // entry value
  };
  struct Section {
    bool hasHeader = false;
    std::string name;
    std::vector<Line> lines;
    // Lower-case name -> first entry line; kept only for sections longer than kIndexFrom lines (a short
    // section is searched line by line, which saves an allocation per section).
    bool indexed = false;
    std::unordered_map<std::string, std::size_t> entries;
  };
  static constexpr std::size_t kIndexFrom = 16;
  static std::string Key(std::string_view name);
  static void BuildIndex(Section& s);
  static std::ptrdiff_t FindEntry(const Section& s, std::string_view entry);
  Section& AddSection(std::string_view name, bool hasHeader);

  std::vector<Section> sections_;                       // sections_[0] holds the lines before any header
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> first section of that name
};
