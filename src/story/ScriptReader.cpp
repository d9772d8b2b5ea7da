/*
 * Finds one page in a script file and decodes its headers and text into a ScriptPage, and maps
 * story numbers and tutorial steps to file names. ReadPage pulls tokens through ScanToken, counts
 * "next" tokens until it stands on page.currentPage, then hands the first three tokens to
 * DecodeHeader and joins the others as text. Nothing is kept between calls except what the
 * caller's page holds, so currentPage must be set before each read.
 */
#include "story/ScriptReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/Services.h"

namespace story {
namespace {

// Shift-JIS lead bytes: 0x81-0x9F and 0xE0-0xFC.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Scans one whitespace-separated token, keeping at most kMaxTokenBytes of it (cut on a character boundary).
// False at end of file.
bool ScanToken(std::FILE* f, char (&token)[255]) {
  int c;
  do {
    c = std::fgetc(f);
  } while (c != EOF && std::isspace(static_cast<unsigned char>(c)));
  if (c == EOF) return false;
  int n = 0;
  bool cut = false;
  while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
    if (!cut) {
      const bool lead = IsLeadByte(static_cast<unsigned char>(c));
      // Once a character doesn't fit, the rest of the token is still read but not stored. Stopping
      // here instead would make the remainder come back as the next token and shift the page's
      // lines.
      if (n + (lead ? 2 : 1) > kMaxTokenBytes) {
        cut = true;
      } else {
        token[n++] = static_cast<char>(c);
        if (lead) {
          int trail = std::fgetc(f);
          if (trail == EOF) break;
          if (std::isspace(static_cast<unsigned char>(trail))) {
            --n;  // a lead byte without its trail: drop it
            break;
          }
          token[n++] = static_cast<char>(trail);
        }
      }
    }
    c = std::fgetc(f);
  }
  token[n] = '\0';
  return true;
}

int Digit(const char* t, int i) { return t[i] - '0'; }
int Two(const char* t, int i) { return Digit(t, i) * 10 + Digit(t, i + 1); }

// Header digits are taken as the script gives them; a short token reads its terminator as a digit, so keep
// the buffer readable to its full width.
void DecodeHeader(int line, const char (&raw)[255], ScriptPage& p, ReaderKind kind) {
  // The zero fill leaves every index the decoder uses readable. A missing digit comes out as -48,
  // the terminator minus '0'.
  char t[16] = {};
  std::memcpy(t, raw, std::min<std::size_t>(std::strlen(raw), 9));
  switch (line) {
    case 0:
      p.leftCharacter = Two(t, 0);
      p.rightCharacter = Two(t, 2);
      p.leftExpression = Two(t, 4);
      p.rightExpression = Two(t, 6);
      p.speaker = Digit(t, 8);
      break;
    case 1:
      p.leftEntrance = Two(t, 0);
      p.rightEntrance = Two(t, 2);
      p.leftEmotion = Two(t, 4);
      p.rightEmotion = Two(t, 6);
      break;
    default:
      // The fields are not in struct order: "051020304" gives plate 5, page mode 1, sound 2,
      // background 3, music 4.
      p.namePlate = Two(t, 0);
      p.soundEffect = Two(t, 3);
      // For a tutorial these three fields keep whatever the page record held before the call.
      if (kind == ReaderKind::Story) {
        p.pageMode = Digit(t, 2);
        p.background = Two(t, 5);
        p.music = Two(t, 7);
      }
      break;
  }
}

}  // namespace

bool ReadPage(const std::string& path, ScriptPage& page, ReaderKind kind, bool quiet) {
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  page.pageText[0] = '\0';
  page.textLength = 0;
  if (!f) {
    if (!quiet) services::Message("ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗", "エラー");
    page.leftCharacter = page.rightCharacter = 99;
    page.speaker = 0;
    page.leftEmotion = page.rightEmotion = 0;
    page.namePlate = 99;
    page.soundEffect = 0;
    // Making the requested page the last one lets the script count as finished instead of waiting
    // for an end that can't be read.
    page.lastPage = page.currentPage;
    return false;
  }
  const int target = page.currentPage;
  int pageNo = 0, line = 0;
  std::size_t textBytes = 0;
  char token[255];
  // The "next" that closes the wanted page also ends the loop, so lastPage changes only when the
  // end is met. With pages 0 and 1, reading page 0 leaves it alone and reading page 1 sets it to
  // 1. A target beyond the end leaves the text empty and the header fields as they were.
  while (pageNo <= target) {
    token[0] = '\0';
    if (!ScanToken(f, token)) {
      page.lastPage = pageNo;  // no "end": the end of the file ends the script
      break;
    }
    if (std::strcmp(token, "end") == 0) {
      page.lastPage = pageNo;
      break;
    }
    // Both keywords are matched before the line count is looked at, so a text line made up of just
    // "next" or "end" acts as the keyword.
    if (std::strcmp(token, "next") == 0) {
      ++pageNo;
      continue;
    }
    if (pageNo != target) continue;
    if (line < 3) {
      DecodeHeader(line, token, page, kind);
    } else if (line - 3 < kMaxTextLines) {
      const std::size_t len = std::strlen(token);
      // The 2 is for the space and newline, and one byte stays free for the terminator. Two lines
      // of 126 bytes would need 256, so the second is dropped, yet a shorter line after it can
      // still fit.
      if (textBytes + len + 2 <= sizeof page.pageText - 1) {
        std::memcpy(page.pageText + textBytes, token, len);
        page.pageText[textBytes + len] = ' ';
        page.pageText[textBytes + len + 1] = '\n';
        textBytes += len + 2;
        page.pageText[textBytes] = '\0';
        // Each line counts as a full 30 units however short it is, so the reveal count can run on
        // after the last character is visible.
        page.textLength += 30;
      }
    }
    ++line;
  }
  std::fclose(f);
  return true;
}

std::string StoryFileForNumber(int n) {
  char name[64];
  auto make = [&](const char* fmt, int v) {
    std::snprintf(name, sizeof name, fmt, v);
    return std::string(name);
  };
  if (n >= 0 && n <= 41) return make("DATA/Story/Story%02d.sna", n);
  if (n >= 51 && n <= 72) return make("DATA/Story/StoryS%02d.sna", n - 50);
  if (n == 99) return "DATA/Story/Story9.sna";
  if (n == 100) return "DATA/Story/StoryA01.sna";
  // Numbers 100 to 120 cover StoryA01 to StoryA21 once each, but out of order: 101-104 give
  // A05-A08, 105-107 give A02-A04, and 108-120 give A09-A21.
  if (n >= 101 && n <= 104) return make("DATA/Story/StoryA%02d.sna", n - 96);
  if (n >= 105 && n <= 107) return make("DATA/Story/StoryA%02d.sna", n - 103);
  if (n >= 108 && n <= 120) return make("DATA/Story/StoryA%02d.sna", n - 99);
  if (n >= 151 && n <= 164) return make("DATA/Story/StoryB%02d.sna", n - 150);
  if (n >= 181 && n <= 184) return make("DATA/Story/StoryC%02d.sna", n - 180);
  if (n == 198) return "DATA/Story/StoryB99.sna";
  if (n == 199) return "DATA/Story/StoryA99.sna";
  return "";
}

std::string TutorialFileForStep(int step) {
  // Odd steps have no script. Step 4 gives Tut03.sna and step 14 gives Tut08.sna.
  if (step < 0 || step > 14 || step % 2) return "";
  char name[32];
  std::snprintf(name, sizeof name, "DATA/Story/Tut%02d.sna", step / 2 + 1);
  return name;
}

}  // namespace story
