// tembrow_storycheck: validates the story and tutorial scripts written as UTF-8 sources in data/story/.
//
// The game reads a script as Shift-JIS (code page 932) whitespace-separated tokens: per page three header
// tokens of exactly 9, 8 and 9 decimal digits, then up to four text tokens, `next` between pages and `end`
// after the last one. Nothing in the game validates a script, so a wrong digit count or an out-of-table value
// shows up only as a wrong picture, silence or a garbled page. This tool rejects such scripts before they are
// shipped.
//
// Usage:
//   tembrow_storycheck [--tables DIR] [--complete] [--pages MIN-MAX] PATH...
//   tembrow_storycheck [--tables DIR] --outline README [--write] PATH...
// The numbers a page may name (characters and their expressions, balloons, backgrounds, event and
// explanation pictures, name plates) come from the data kit's tables in DIR (default: the parent folder of
// the first PATH, data/ for data/story), the same tables the kit paints the pictures from.
// --outline checks that the generated part of the story outline README (between its two "generated" marks)
// equals the tables' numbering, with the stories that show each picture; --write rewrites that part.
// A PATH that is a directory is checked as a script folder: every *.txt in it is checked, and its FILES.tsv
// (source file, DATA path) must list each of them with the exact path the game opens. --complete also demands
// every script the game can open. --pages bounds the number of pages of every story script (not the
// tutorial). A PATH that is a file is checked as one script; its kind (story or tutorial) follows from its
// name. Exit status 0 when everything is valid, 1 when any script is malformed, 2 on a usage error.

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- limits of the reader
// ----------------------------------------------------------------------------------

constexpr int kMaxLinesPerPage = 4;
// The reader appends a space and a line feed after each text token and gives every line 30 reveal units of
// two bytes; a line and its separator must fit those 60 bytes or its tail is never shown.
constexpr int kMaxLineBytes = 58;
// The page text buffer holds 254 bytes and a terminator.
constexpr int kMaxPageBytes = 254;
constexpr int kMaxTokenBytes = 254;

struct Problem {
  std::string file;
  int line;
  std::string message;
};

std::vector<Problem> g_problems;

void Report(const std::string& file, int line, const std::string& message) {
  g_problems.push_back({file, line, message});
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StripTxt(const std::string& name) {
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    return name.substr(0, name.size() - 4);
  return name;
}

bool IsTutorialName(const std::string& base) { return base.rfind("Tut", 0) == 0; }

// ---- conversion to code page 932
// ---------------------------------------------------------------------------

// Converts one UTF-8 line; returns false (and the offending character) when it has no CP932 form.
bool ToCp932(const std::string& utf8, std::string* out, std::string* bad) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    std::exit(2);
  }
  std::string result;
  std::vector<char> in(utf8.begin(), utf8.end());
  char* src = in.data();
  size_t srcLeft = in.size();
  bool ok = true;
  while (srcLeft > 0) {
    char buffer[256];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    result.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: the character at src cannot be converted (or is not valid UTF-8).
      size_t len = 1;
      unsigned char lead = static_cast<unsigned char>(*src);
      if (lead >= 0xF0)
        len = 4;
      else if (lead >= 0xE0)
        len = 3;
      else if (lead >= 0xC0)
        len = 2;
      *bad = std::string(src, std::min(len, srcLeft));
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  *out = result;
  return ok;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// True when the CP932 bytes are whole two-byte characters only.
bool AllDoubleByte(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    if (!IsLeadByte(static_cast<unsigned char>(s[i])) || i + 1 >= s.size()) return false;
    i += 2;
  }
  return true;
}

// ---- tokens
// ------------------------------------------------------------------------------------------------

struct Token {
  std::string text;  // CP932 bytes
  std::string utf8;  // as written, for messages
  int line;
};

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads a source file and splits it as the game's reader does: on ASCII whitespace, after conversion. Second
// bytes of CP932 characters never fall in the whitespace range, so splitting the converted bytes is exact.
bool ReadTokens(const std::string& path, std::vector<Token>* tokens) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Report(path, 0, "cannot be read");
    return false;
  }
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    Report(path, 1, "starts with a UTF-8 byte order mark, which would become part of the first header token");
    return false;
  }
  bool ok = true;
  int lineNo = 0;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::string sjis, bad;
    if (!ToCp932(line, &sjis, &bad)) {
      Report(path, lineNo, "character '" + bad + "' has no Shift-JIS (CP932) form");
      ok = false;
      continue;
    }
    // Split the UTF-8 and the CP932 form in step: ASCII whitespace is the same byte in both.
    size_t i = 0, u = 0;
    while (i < sjis.size()) {
      while (i < sjis.size() && IsSpace(static_cast<unsigned char>(sjis[i]))) ++i;
      while (u < line.size() && IsSpace(static_cast<unsigned char>(line[u]))) ++u;
      if (i >= sjis.size()) break;
      size_t j = i, v = u;
      while (j < sjis.size() && !IsSpace(static_cast<unsigned char>(sjis[j]))) ++j;
      while (v < line.size() && !IsSpace(static_cast<unsigned char>(line[v]))) ++v;
      tokens->push_back({sjis.substr(i, j - i), line.substr(u, v - u), lineNo});
      i = j;
      u = v;
    }
  }
  return ok;
}

// ---- value tables
// ------------------------------------------------------------------------------------------

// One row of a data kit table: tab-separated cells, '#' comment lines skipped.
using TableRow = std::vector<std::string>;

bool ReadTable(const std::string& path, std::vector<TableRow>* rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    TableRow row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.push_back(cell);
    rows->push_back(row);
  }
  return true;
}

bool ParseInt(const std::string& s, int* out) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  *out = std::stoi(s);
  return true;
}

struct Character {
  std::string key, name, sheet;
};

struct Tables {
  std::map<int, Character> characters;              // characters.tsv by id; sheet "-" for crowd figures
  std::map<std::string, int> sheetMembers;          // how many characters share each expression sheet
  std::map<int, std::string> expressions;           // expressions.tsv: number, name
  std::map<int, std::string> emotions;              // emotions.tsv: number, name
  std::map<int, std::string> plates;                // nameplates.tsv: plate, name ("cast" resolved)
  std::map<int, std::string> backgrounds;           // backgrounds.tsv: value, what it shows (first row)
  std::map<int, std::pair<int, std::string>> cg;    // cg.tsv: background value, (picture number, title)
  std::map<int, std::string> explanations;          // explanations.tsv: value, what it explains
};

Tables g_tables;
// The scripts whose pages name each background value, for the outline.
std::map<int, std::set<std::string>> g_backgroundUsers;

// Reads the tables the numbers are checked against; reports and returns false when one is missing or
// malformed.
bool LoadTables(const std::string& dir) {
  bool ok = true;
  auto load = [&](const char* name, size_t columns, auto&& use) {
    std::string path = dir + "/" + name;
    std::vector<TableRow> rows;
    if (!ReadTable(path, &rows)) {
      Report(path, 0, "cannot be read; the story numbers are checked against it");
      ok = false;
      return;
    }
    for (const TableRow& r : rows) {
      int number = 0;
      if (r.size() < columns || !ParseInt(r[0], &number)) {
        Report(path, 0, "has a row that is not a number and " + std::to_string(columns - 1) + " more cells");
        ok = false;
        continue;
      }
      use(number, r);
    }
  };
  load("characters.tsv", 6, [&](int id, const TableRow& r) {
    g_tables.characters[id] = Character{r[1], r[2], r[4]};
    if (r[4] != "-") ++g_tables.sheetMembers[r[4]];
  });
  load("expressions.tsv", 2, [&](int n, const TableRow& r) { g_tables.expressions[n] = r[1]; });
  load("emotions.tsv", 2, [&](int n, const TableRow& r) { g_tables.emotions[n] = r[1]; });
  load("nameplates.tsv", 2, [&](int n, const TableRow& r) { g_tables.plates[n] = r[1]; });
  load("backgrounds.tsv", 4, [&](int n, const TableRow& r) {
    if (!g_tables.backgrounds.count(n)) g_tables.backgrounds[n] = r[3];
  });
  load("cg.tsv", 3, [&](int n, const TableRow& r) {
    // A story shows CG<n> as background 50 + n; "-" keeps a picture for the ending alone.
    int value = 0;
    if (r[1] == "-") return;
    if (!ParseInt(r[1], &value) || value != 50 + n) {
      Report(dir + "/cg.tsv", 0, "picture " + std::to_string(n) + " is shown as background " +
                                     std::to_string(50 + n) + " or not at all (-), not '" + r[1] + "'");
      ok = false;
      return;
    }
    g_tables.cg[value] = {n, r[2]};
  });
  load("explanations.tsv", 4, [&](int n, const TableRow& r) { g_tables.explanations[n] = r[3]; });
  for (auto& [plate, name] : g_tables.plates) {
    int id = plate;
    if (name == "cast" || (name.rfind("cast:", 0) == 0 && ParseInt(name.substr(5), &id))) {
      auto it = g_tables.characters.find(id);
      name = it == g_tables.characters.end() ? "?" : it->second.name;
    }
  }
  return ok;
}

bool IsNamedCharacter(int c) {
  auto it = g_tables.characters.find(c);
  return it != g_tables.characters.end() && it->second.sheet != "-";
}
bool IsCrowd(int c) {
  auto it = g_tables.characters.find(c);
  return it != g_tables.characters.end() && it->second.sheet == "-";
}

// Expressions a character's sheet really holds: 16 cells of 512 x 272 in a 2048 x 1088 sheet, or one row of
// four cells on a sheet shared by several characters. The tutorial box has its own sheet of sixteen per
// character.
int ExpressionCount(int character, bool tutorial) {
  int count = static_cast<int>(g_tables.expressions.size());
  if (tutorial) return count;
  auto it = g_tables.characters.find(character);
  if (it != g_tables.characters.end() && g_tables.sheetMembers[it->second.sheet] > 1) return std::min(count, 4);
  return count;
}

bool IsBackground(int b) {
  return b == 0 || g_tables.backgrounds.count(b) || g_tables.cg.count(b) || g_tables.explanations.count(b);
}

bool IsMusic(int m) { return (m >= 0 && m <= 12) || m == 99; }

struct Header {
  int left, right, leftExpr, rightExpr, speaker;
  int leftEntrance, rightEntrance, leftEmotion, rightEmotion;
  int plate, mode, sound, background, music;
};

int Digits(const std::string& s, size_t at, size_t n) {
  int v = 0;
  for (size_t i = 0; i < n; ++i) v = v * 10 + (s[at + i] - '0');
  return v;
}

bool CheckDigits(const std::string& file, const Token& t, size_t width, int which) {
  bool digits = std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (t.text.size() != width || !digits) {
    Report(file, t.line,
           "header token " + std::to_string(which) + " must be exactly " + std::to_string(width) +
               " decimal digits, found '" + t.utf8 + "'");
    return false;
  }
  return true;
}

// ---- one script
// --------------------------------------------------------------------------------------------

struct PageRange {
  int min = 0, max = 0;  // 0: not checked
};

void CheckSlot(const std::string& file, int line, const char* side, int character, int expression,
               int emotion, bool tutorial) {
  std::string s = side;
  if (tutorial) {
    if (!(character <= 2 || character == 99)) {
      Report(file, line,
             s + " character " + std::to_string(character) +
                 " cannot appear in the tutorial box (only 0, 1, 2 or 99)");
      return;
    }
  } else if (!(IsNamedCharacter(character) || IsCrowd(character) || character == 99)) {
    Report(file, line,
           s + " character " + std::to_string(character) + " is not in the cast table (characters.tsv) or 99");
    return;
  }
  if (character == 99 || IsCrowd(character)) {
    if (expression != 0)
      Report(file, line,
             s + " slot has no face sheet (character " + std::to_string(character) +
                 "); its expression must be 00");
    if (emotion != 0)
      Report(
          file, line,
          s + " slot has no face to carry an emotion balloon (character " + std::to_string(character) + ")");
    return;
  }
  int count = ExpressionCount(character, tutorial);
  if (expression >= count)
    Report(file, line,
           s + " expression " + std::to_string(expression) + " is outside the sheet of character " +
               std::to_string(character) + " (0-" + std::to_string(count - 1) + ")");
}

void CheckHeader(const std::string& file, int line, const Header& h, bool tutorial) {
  CheckSlot(file, line, "left", h.left, h.leftExpr, h.leftEmotion, tutorial);
  CheckSlot(file, line, "right", h.right, h.rightExpr, h.rightEmotion, tutorial);
  if (h.speaker > 2) Report(file, line, "speaker " + std::to_string(h.speaker) + " is not 0, 1 or 2");
  if ((h.speaker == 1 && h.left == 99) || (h.speaker == 2 && h.right == 99))
    Report(file, line, "speaker names an empty slot");
  if (h.leftEntrance > 2 || h.rightEntrance > 2) Report(file, line, "entrance must be 0, 1 or 2");
  for (int emotion : {h.leftEmotion, h.rightEmotion})
    if (emotion != 0 && !g_tables.emotions.count(emotion))
      Report(file, line, "emotion " + std::to_string(emotion) + " is not in the balloon table (emotions.tsv)");
  if (!(g_tables.plates.count(h.plate) || h.plate == 99))
    Report(file, line,
           "name plate " + std::to_string(h.plate) + " is not in the name-plate table (nameplates.tsv) or 99");
  if (tutorial) {
    // The tutorial box decodes only the plate and the sound of the third token.
    if (h.mode != 0 || h.background != 0 || h.music != 0)
      Report(file, line,
             "the tutorial box has no fades, backgrounds or music; page mode, background and music "
             "must be 0");
    if (h.sound > 12) Report(file, line, "tutorial sound effect " + std::to_string(h.sound) + " is not 0-12");
    return;
  }
  if (h.mode > 2) Report(file, line, "page mode " + std::to_string(h.mode) + " is not 0, 1 or 2");
  if (h.sound > 18) Report(file, line, "sound effect " + std::to_string(h.sound) + " is not 0-18");
  if (!IsBackground(h.background))
    Report(file, line,
           "background " + std::to_string(h.background) +
               " is not in the background table (backgrounds.tsv, cg.tsv or explanations.tsv)");
  if (!IsMusic(h.music)) Report(file, line, "music " + std::to_string(h.music) + " is not 0-12 or 99");
}

void CheckScript(const std::string& path, const PageRange& range) {
  std::string base = StripTxt(BaseName(path));
  bool tutorial = IsTutorialName(base);
  std::vector<Token> tokens;
  if (!ReadTokens(path, &tokens)) return;

  size_t i = 0;
  int page = 0;
  bool sawEnd = false;
  int previousMode = 1;
  int lastLine = tokens.empty() ? 1 : tokens.back().line;
  while (i < tokens.size()) {
    // One page: header, text, then `next` or `end`.
    int pageLine = tokens[i].line;
    std::vector<const Token*> body;
    while (i < tokens.size() && tokens[i].text != "next" && tokens[i].text != "end")
      body.push_back(&tokens[i++]);
    bool isEnd = i < tokens.size() && tokens[i].text == "end";
    if (i >= tokens.size()) {
      Report(path, lastLine, "the script has no 'end' after its last page");
      break;
    }
    ++i;  // the separator
    if (body.empty() && isEnd && page > 0) {
      Report(path, tokens[i - 1].line,
             "'next' directly followed by 'end' leaves an empty last page with the previous page's header");
      sawEnd = true;
      break;
    }
    if (body.size() < 3) {
      Report(path, pageLine,
             "page " + std::to_string(page) + " has " + std::to_string(body.size()) +
                 " header tokens; it needs three (9, 8 and 9 digits)");
    } else {
      bool ok = CheckDigits(path, *body[0], 9, 1);
      ok = CheckDigits(path, *body[1], 8, 2) && ok;
      ok = CheckDigits(path, *body[2], 9, 3) && ok;
      if (ok) {
        const std::string& a = body[0]->text;
        const std::string& b = body[1]->text;
        const std::string& c = body[2]->text;
        Header h{Digits(a, 0, 2), Digits(a, 2, 2), Digits(a, 4, 2), Digits(a, 6, 2), Digits(a, 8, 1),
                 Digits(b, 0, 2), Digits(b, 2, 2), Digits(b, 4, 2), Digits(b, 6, 2), Digits(c, 0, 2),
                 Digits(c, 2, 1), Digits(c, 3, 2), Digits(c, 5, 2), Digits(c, 7, 2)};
        CheckHeader(path, body[0]->line, h, tutorial);
        if (!tutorial && h.background != 0) g_backgroundUsers[h.background].insert(base);
        if (!tutorial) {
          // The story scene is entered from black, and a page that faded out leaves it black: only a fade-in
          // page brings the picture back.
          if (previousMode == 2 || page == 0) {
            if (h.mode != 1)
              Report(path, body[2]->line,
                     page == 0 ? "the first page must fade in (page mode 1): the scene starts from black"
                               : "the page after a fade-out must fade in (page mode 1)");
          }
          previousMode = h.mode;
        }
      }
      size_t lines = body.size() - 3;
      if (lines > static_cast<size_t>(kMaxLinesPerPage))
        Report(
            path, body[3 + kMaxLinesPerPage]->line,
            "page " + std::to_string(page) + " has " + std::to_string(lines) + " text lines; at most four");
      int pageBytes = 0;
      for (size_t k = 3; k < body.size(); ++k) {
        const Token& t = *body[k];
        int bytes = static_cast<int>(t.text.size());
        pageBytes += bytes + 2;
        if (bytes > kMaxTokenBytes)
          Report(path, t.line, "text token of " + std::to_string(bytes) + " bytes; the reader holds 254");
        else if (bytes > kMaxLineBytes)
          Report(path, t.line,
                 "line of " + std::to_string(bytes / 2) +
                     " characters; a line holds 29 full-width characters (30 reveal units)");
        if (!AllDoubleByte(t.text))
          Report(path, t.line,
                 "line '" + t.utf8 +
                     "' has single-byte characters; dialogue is full-width only (the reveal "
                     "steps two bytes at a time)");
      }
      if (pageBytes > kMaxPageBytes)
        Report(path, pageLine,
               "page " + std::to_string(page) + " text takes " + std::to_string(pageBytes) +
                   " bytes with separators; the page buffer holds 254");
    }
    if (isEnd) {
      sawEnd = true;
      break;
    }
    ++page;
  }
  if (sawEnd && i < tokens.size()) Report(path, tokens[i].line, "text after 'end' is never read");
  if (tokens.empty()) Report(path, 1, "the script is empty");
  int pages = page + 1;
  if (sawEnd && !tutorial && range.max > 0 && (pages < range.min || pages > range.max))
    Report(path, 1,
           "has " + std::to_string(pages) + " pages; a story script has " + std::to_string(range.min) +
               " to " + std::to_string(range.max));
}

// ---- the folder
// --------------------------------------------------------------------------------------------

// Every script the game can open, by base name.
std::vector<std::string> ExpectedScripts() {
  std::vector<std::string> names;
  char buf[32];
  for (int n = 0; n <= 41; ++n) {
    std::snprintf(buf, sizeof buf, "Story%02d", n);
    names.push_back(buf);
  }
  for (int k = 1; k <= 22; ++k) {
    std::snprintf(buf, sizeof buf, "StoryS%02d", k);
    names.push_back(buf);
  }
  names.push_back("Story9");
  for (int k = 1; k <= 21; ++k) {
    std::snprintf(buf, sizeof buf, "StoryA%02d", k);
    names.push_back(buf);
  }
  names.push_back("StoryA99");
  for (int k = 1; k <= 14; ++k) {
    std::snprintf(buf, sizeof buf, "StoryB%02d", k);
    names.push_back(buf);
  }
  names.push_back("StoryB99");
  for (int k = 1; k <= 4; ++k) {
    std::snprintf(buf, sizeof buf, "StoryC%02d", k);
    names.push_back(buf);
  }
  for (int k = 1; k <= 8; ++k) {
    std::snprintf(buf, sizeof buf, "Tut%02d", k);
    names.push_back(buf);
  }
  return names;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CheckFolder(const std::string& dir, bool complete, const PageRange& range) {
  std::vector<std::string> sources;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) sources.push_back(name);
    }
    closedir(d);
  } else {
    Report(dir, 0, "cannot be opened as a folder");
    return;
  }
  std::sort(sources.begin(), sources.end());
  for (const std::string& s : sources) CheckScript(dir + "/" + s, range);

  std::vector<std::string> expected = ExpectedScripts();
  std::set<std::string> known(expected.begin(), expected.end());
  for (const std::string& s : sources)
    if (!known.count(StripTxt(s)))
      Report(dir + "/" + s, 0,
             "is not a script the game opens (no DATA/Story/" + StripTxt(s) + ".sna is read)");

  // FILES.tsv: source<TAB>DATA path, '#' comment lines.
  std::string tsv = dir + "/FILES.tsv";
  std::ifstream in(tsv, std::ios::binary);
  if (!in) {
    Report(tsv, 0, "is missing; it maps each script source to the DATA path the game opens");
    return;
  }
  std::map<std::string, int> listed;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) {
      Report(tsv, lineNo, "a row is two tab-separated cells: source file and DATA path");
      continue;
    }
    std::string source = line.substr(0, tab), target = line.substr(tab + 1);
    std::string want = "DATA/Story/" + StripTxt(source) + ".sna";
    if (listed.count(source)) Report(tsv, lineNo, source + " is listed twice");
    listed[source] = lineNo;
    if (target != want) Report(tsv, lineNo, source + " maps to '" + target + "'; the game opens " + want);
    if (!std::binary_search(sources.begin(), sources.end(), source))
      Report(tsv, lineNo, source + " is listed but not present");
  }
  for (const std::string& s : sources)
    if (!listed.count(s)) Report(tsv, 0, s + " is not listed");
  if (complete)
    for (const std::string& e : expected)
      if (!std::binary_search(sources.begin(), sources.end(), e + ".txt"))
        Report(dir, 0, "has no " + e + ".txt; the game opens DATA/Story/" + e + ".sna");
}

// ---- the outline
// -------------------------------------------------------------------------------------------

const char* kOutlineBegin = "<!-- generated from the data kit's tables by tembrow_storycheck --outline: begin -->";
const char* kOutlineEnd = "<!-- generated: end -->";

// "(Story00, Story08)" for the scripts that show a background value, or the given text when none does.
std::string ShownBy(int value, const std::string& none) {
  auto it = g_backgroundUsers.find(value);
  if (it == g_backgroundUsers.end()) return none;
  std::string out;
  for (const std::string& name : it->second) out += (out.empty() ? "" : ", ") + name;
  return "(" + out + ")";
}

// The outline's lists of every number a script may name, as the tables hold them.
std::string GenerateOutline() {
  std::string out;
  auto list = [&](const std::map<int, std::string>& table, const char* separator) {
    std::string line;
    for (const auto& [n, name] : table) line += (line.empty() ? "" : separator) + std::to_string(n) + " " + name;
    return line;
  };
  out += "- Expressions (`data/expressions.tsv`): " + list(g_tables.expressions, ", ") + ".";
  std::string shared;
  for (const auto& [id, ch] : g_tables.characters)
    if (ch.sheet != "-" && g_tables.sheetMembers[ch.sheet] > 1)
      shared += (shared.empty() ? "" : ", ") + std::to_string(id) + " " + ch.name;
  out += " Characters " + shared + " share one sheet, four cells each, and use 0-3 only.\n";
  out += "- Balloons (`data/emotions.tsv`): " + list(g_tables.emotions, ", ") + ".\n";
  out += "- Backgrounds (`data/backgrounds.tsv`): " + list(g_tables.backgrounds, "; ") + ".\n";
  out += "- Event pictures (`data/cg.tsv`; background 50 + n opens CG<n>), by the story that shows them: ";
  std::string pictures;
  for (const auto& [value, picture] : g_tables.cg)
    pictures += (pictures.empty() ? "" : "; ") + std::to_string(value) + " " + picture.second + " " +
                ShownBy(value, "(shown by no story)");
  out += pictures + ". No story shows CG08 (the full ending's final picture) or CG12-CG16, which the ending "
         "unlocks.\n";
  out += "- Explanation pictures (`data/explanations.tsv`; shown with the two tutorial figures, portraits "
         "cleared): ";
  std::string explanations;
  for (const auto& [value, shows] : g_tables.explanations)
    explanations += (explanations.empty() ? "" : "; ") + std::to_string(value) + " " + shows + " " +
                    ShownBy(value, "(shown by no story)");
  out += explanations + ".\n";
  std::map<int, std::string> plates;
  for (const auto& [plate, name] : g_tables.plates)
    if (plate > 14) plates[plate] = name;
  out += "- Name plates (`data/nameplates.tsv`): 0-14 the cast above, " + list(plates, ", ") +
         "; 99 no plate (narration).\n";
  std::string crowd;
  for (const auto& [id, ch] : g_tables.characters)
    if (ch.sheet == "-") crowd += (crowd.empty() ? "" : ", ") + std::to_string(id) + " " + ch.key + " " + ch.name;
  out += "- Crowd figures (`data/characters.tsv`, no expressions or balloons): " + crowd + ".\n";
  return out;
}

// Compares the generated part of the outline with the tables, or rewrites it. Returns false on a mismatch.
bool CheckOutline(const std::string& path, bool write) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Report(path, 0, "cannot be read");
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  size_t begin = text.find(kOutlineBegin), end = text.find(kOutlineEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    Report(path, 0, std::string("has no generated part (") + kOutlineBegin + " ... " + kOutlineEnd + ")");
    return false;
  }
  size_t from = text.find('\n', begin) + 1;
  std::string current = text.substr(from, end - from), wanted = GenerateOutline();
  if (current == wanted) return true;
  if (write) {
    std::ofstream out(path, std::ios::binary);
    out << text.substr(0, from) << wanted << text.substr(end);
    std::printf("%s: generated part rewritten\n", path.c_str());
    return true;
  }
  int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + from, '\n'));
  std::istringstream a(current), b(wanted);
  std::string la, lb;
  while (true) {
    bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      Report(path, line, "the generated part differs from the tables; it should read:\n" + lb +
                             "\n(rewrite it with tembrow_storycheck --outline " + path + " --write)");
      break;
    }
    ++line;
  }
  return false;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tembrow_storycheck [--tables DIR] [--complete] [--pages MIN-MAX] PATH...\n"
               "       tembrow_storycheck [--tables DIR] --outline README [--write] PATH...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool complete = false, write = false;
  PageRange range;
  std::string tables, outline;
  std::vector<std::string> paths;
  for (int a = 1; a < argc; ++a) {
    std::string arg = argv[a];
    if (arg == "--complete") {
      complete = true;
    } else if (arg == "--write") {
      write = true;
    } else if (arg == "--tables" && a + 1 < argc) {
      tables = argv[++a];
    } else if (arg == "--outline" && a + 1 < argc) {
      outline = argv[++a];
    } else if (arg == "--pages" && a + 1 < argc) {
      if (std::sscanf(argv[++a], "%d-%d", &range.min, &range.max) != 2 || range.min < 1 ||
          range.max < range.min)
        return Usage();
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty() || (write && outline.empty())) return Usage();
  if (tables.empty()) {
    // The tables sit one folder above the scripts: data/story -> data, data/story/Story00.txt -> data.
    auto parent = [](std::string path) {
      while (path.size() > 1 && path.back() == '/') path.pop_back();
      size_t slash = path.find_last_of('/');
      return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    };
    tables = parent(IsDirectory(paths[0]) ? paths[0] : parent(paths[0]));
  }
  bool tablesOk = LoadTables(tables);
  if (tablesOk) {
    for (const std::string& p : paths) {
      if (IsDirectory(p))
        CheckFolder(p, complete, range);
      else
        CheckScript(p, range);
    }
    if (!outline.empty() && g_problems.empty()) CheckOutline(outline, write);
  }
  for (const Problem& pr : g_problems) {
    if (pr.line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", pr.file.c_str(), pr.line, pr.message.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", pr.file.c_str(), pr.message.c_str());
  }
  if (!g_problems.empty()) {
    std::fprintf(stderr, "%zu problem(s)\n", g_problems.size());
    return 1;
  }
  std::printf(outline.empty() ? "story scripts valid\n" : "story scripts valid, outline matches the tables\n");
  return 0;
}
