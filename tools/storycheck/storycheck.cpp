// tembrow_storycheck: validates the story and tutorial scripts written as UTF-8 sources in data/story/.
//
// The game reads a script as Shift-JIS (code page 932) whitespace-separated tokens: per page three header
// tokens of exactly 9, 8 and 9 decimal digits, then up to four text tokens, `next` between pages and `end`
// after the last one. Nothing in the game validates a script, so a wrong digit count or an out-of-table value
// shows up only as a wrong picture, silence or a garbled page. This tool rejects such scripts before they are
// shipped.
//
// Usage:
//   tembrow_storycheck [--complete] [--pages MIN-MAX] PATH...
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

bool IsNamedCharacter(int c) { return c >= 0 && c <= 14; }
bool IsCrowd(int c) { return c >= 90 && c <= 92; }

// Expressions a character's sheet really holds: cells of 512 x 272 in a 2048 x 1088 sheet (16 cells); the
// characters that share the last sheet have one row of four cells each.
int ExpressionCount(int character, bool tutorial) {
  if (tutorial) return 16;
  if (character == 6 || character == 13 || character == 14) return 4;
  return 16;
}

bool IsBackground(int b) {
  return b == 0 || (b >= 1 && b <= 6) || (b >= 9 && b <= 12) || (b >= 51 && b <= 61) || (b >= 91 && b <= 97);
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
    Report(file, line, s + " character " + std::to_string(character) + " is not 0-14, 90-92 or 99");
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
  if (h.leftEmotion > 7 || h.rightEmotion > 7) Report(file, line, "emotion must be 0-7");
  if (!(h.plate <= 31 || h.plate == 99))
    Report(file, line, "name plate " + std::to_string(h.plate) + " is not 0-31 or 99 (no plate)");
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
    Report(file, line, "background " + std::to_string(h.background) + " is not in the background table");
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

int Usage() {
  std::fprintf(stderr, "usage: tembrow_storycheck [--complete] [--pages MIN-MAX] PATH...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool complete = false;
  PageRange range;
  std::vector<std::string> paths;
  for (int a = 1; a < argc; ++a) {
    std::string arg = argv[a];
    if (arg == "--complete") {
      complete = true;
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
  if (paths.empty()) return Usage();
  for (const std::string& p : paths) {
    if (IsDirectory(p))
      CheckFolder(p, complete, range);
    else
      CheckScript(p, range);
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
  std::printf("story scripts valid\n");
  return 0;
}
