// Reads one page of a script file: whitespace-separated tokens, "next" between pages, "end" after the last
// page; each page is three fixed-width digit headers (9, 8 and 9 digits) and up to four text lines.
// The file is opened, scanned up to the page and closed every time.
#pragma once

#include <string>

#include "story/ScriptPage.h"

namespace story {

constexpr int kMaxTokenBytes = 254;
constexpr int kMaxTextLines = 4;

enum class ReaderKind {
  Story,     // every header field
  Tutorial,  // of the third header only the name plate and the sound effect
};

// Reads page.currentPage of `path` into `page`. When the file cannot be opened, shows
// "ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗" and leaves the page as one empty last page with nobody on stage. Returns false
// in that case.
//
// Limits that keep the page record whole: a token longer than 254 bytes is cut at the last whole character
// within 254 bytes; text lines after the fourth, or a line that would take the text past 254 bytes, are
// dropped. A file without "end" stops at its end, which then counts as the end of the script.
// `quiet`: no message when the file cannot be opened (for looking ahead in a script).
bool ReadPage(const std::string& path, ScriptPage& page, ReaderKind kind = ReaderKind::Story, bool quiet = false);

// The script file of a story number, or "" when the number has none.
std::string StoryFileForNumber(int story);
// The tutorial script of a tutorial step (even steps 0-14), or "".
std::string TutorialFileForStep(int step);

}  // namespace story
