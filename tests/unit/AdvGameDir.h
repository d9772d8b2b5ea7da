// A small game directory for the story scene and the chapter card: every picture they load as a 1 x 1 PNG
// (the loader places it unscaled into a texture of the size the scene asks for), scripts written by the
// test, and DATA/SAVE for the settings file. The process works inside it while the guard lives.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "story/StoryTables.h"
#include "support/Files.h"

namespace adv_test {

namespace fs = std::filesystem;

inline const std::string& OnePixelPng() {
  static const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
      "\x06"
      "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb\x03"
      "\xfd"
      "\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      68);
  return png;
}

inline void WritePictures(const fs::path& dir) {
  fs::create_directories(dir / "DATA/Sprite");
  auto put = [&](const std::string& file) { testing_support::WriteFile(dir / file, OnePixelPng()); };
  for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 90, 91, 92}) {
    const story::CastMember* m = story::CastFor(c);
    put(m->body);
    if (m->speaker) put(m->speaker);
  }
  for (int s = 1; s <= story::kFaceSheetCount; ++s) put(story::FaceSheetFile(s));
  for (int b = 1; b <= 97; ++b) {
    story::BackgroundChoice choice = story::BackgroundFor(b, 2, 65);
    for (int i = 0; i < choice.fileCount; ++i) put(choice.files[i]);
    choice = story::BackgroundFor(b, 0, 1);
    for (int i = 0; i < choice.fileCount; ++i) put(choice.files[i]);
    choice = story::BackgroundFor(b, 2, 1);
    for (int i = 0; i < choice.fileCount; ++i) put(choice.files[i]);
  }
  for (const char* f :
       {"DATA/Sprite/window_02e.pxa", "DATA/Sprite/TutoArRui.pxa", "DATA/Sprite/TutoSofi.pxa",
        "DATA/Sprite/Emotion.pxa", "DATA/Sprite/name_pr.pxa", "DATA/Sprite/k_icon.pxa",
        "DATA/Sprite/ChapterBack.pxa", "DATA/Sprite/ChapterParts.pxa", "DATA/Sprite/ChapterChara.pxa",
        "DATA/Sprite/clock.pxa", "DATA/Sprite/Calendar.pxa"}) {
    put(f);
  }
}

// A game directory under the build tree with the pictures, DATA/Story and DATA/SAVE.
inline fs::path MakeGameDir(const std::string& name) {
  fs::path dir = testing_support::ScratchDir(name);
  WritePictures(dir);
  fs::create_directories(dir / "DATA/Story");
  fs::create_directories(dir / "DATA/SAVE");
  return dir;
}

// Works inside a directory while it lives.
class WorkIn {
 public:
  explicit WorkIn(const fs::path& dir) : before_(fs::current_path()) { fs::current_path(dir); }
  ~WorkIn() { fs::current_path(before_); }
  WorkIn(const WorkIn&) = delete;
  WorkIn& operator=(const WorkIn&) = delete;

 private:
  fs::path before_;
};

// One page of a script: the three headers (9, 8 and 9 digits) and the text lines.
struct PageSpec {
  int left = 99, right = 99, leftExpression = 0, rightExpression = 0, speaker = 0;
  int leftEntrance = 0, rightEntrance = 0, leftEmotion = 0, rightEmotion = 0;
  int plate = 99, mode = 0, sound = 0, background = 0, music = 0;
  std::string text;  // lines separated by '\n'
};

inline std::string PageText(const PageSpec& p) {
  char h[64];
  std::snprintf(h, sizeof h, "%02d%02d%02d%02d%d\n%02d%02d%02d%02d\n%02d%d%02d%02d%02d\n", p.left % 100,
                p.right % 100, p.leftExpression % 100, p.rightExpression % 100, p.speaker % 10,
                p.leftEntrance % 100, p.rightEntrance % 100, p.leftEmotion % 100, p.rightEmotion % 100,
                p.plate % 100, p.mode % 10, p.sound % 100, p.background % 100, p.music % 100);
  std::string s = h;
  if (!p.text.empty()) s += p.text + "\n";
  return s;
}

inline std::string Script(std::initializer_list<PageSpec> pages) {
  std::string s;
  bool first = true;
  for (const PageSpec& p : pages) {
    if (!first) s += "next\n";
    first = false;
    s += PageText(p);
  }
  return s + "end\n";
}

}  // namespace adv_test
