/*
 * Turns the numbers a script page holds into file names, sheet cells and track entries. Character
 * values go through CastIndex, so the order of kCast decides which body, speaker and face belong
 * to a value. SheetsOfScript walks a whole script with ReadPage to collect what it can show; the
 * other functions work only from their arguments and constant tables. FaceSheetFile does not check
 * its number, while the other lookups answer unknown values with null, -1, false, an empty string
 * or an empty choice.
 */
#include "story/StoryTables.h"

#include <cstdio>
#include <initializer_list>

#include "story/ScriptReader.h"

namespace story {
namespace {

// Rows follow CastIndex: 0-14 by character value, then the crowd at 15-17. Three rows share sheet
// 13, and their sheetRow of 0, 1 or 2 keeps them apart.
constexpr CastMember kCast[kCastCount] = {
    {"DATA/Sprite/Rui.pxa", "DATA/Sprite/Rui_sl.pxa", 1, -1, 113},
    {"DATA/Sprite/Alice.pxa", "DATA/Sprite/Alice_sl.pxa", 2, -1, 160},
    {"DATA/Sprite/Sofi.pxa", "DATA/Sprite/Sofi_sl.pxa", 3, -1, 222},
    {"DATA/Sprite/Seri.pxa", "DATA/Sprite/Seri_sl.pxa", 4, -1, 113},
    {"DATA/Sprite/Buri.pxa", "DATA/Sprite/Buri_sl.pxa", 5, -1, 179},
    {"DATA/Sprite/gasu.pxa", "DATA/Sprite/gasu_sl.pxa", 6, -1, 0},
    {"DATA/Sprite/Rori.pxa", "DATA/Sprite/Rori_sl.pxa", 13, 0, 207},
    {"DATA/Sprite/hina.pxa", "DATA/Sprite/hina_sl.pxa", 7, -1, 197},
    {"DATA/Sprite/tuba.pxa", "DATA/Sprite/tuba_sl.pxa", 8, -1, 124},
    {"DATA/Sprite/seru.pxa", "DATA/Sprite/seru_sl.pxa", 9, -1, 43},
    {"DATA/Sprite/roze.pxa", "DATA/Sprite/roze_sl.pxa", 10, -1, 170},
    {"DATA/Sprite/eri.pxa", "DATA/Sprite/eri_sl.pxa", 11, -1, 58},
    {"DATA/Sprite/kuro.pxa", "DATA/Sprite/kuro_sl.pxa", 12, -1, 97},
    {"DATA/Sprite/syuhu.pxa", "DATA/Sprite/syuhu_sl.pxa", 13, 1, 124},
    {"DATA/Sprite/zizi.pxa", "DATA/Sprite/zizi_sl.pxa", 13, 2, 105},
    {"DATA/Sprite/mob_01.pxa", nullptr, 0, -1, 0},
    {"DATA/Sprite/mob_02.pxa", nullptr, 0, -1, 0},
    {"DATA/Sprite/mob_03.pxa", nullptr, 0, -1, 0},
};

// Music value n sits at index n - 1. The second number is a separate numbering: value 4 plays
// Nomalevent1.wav, which is music room track 7.
constexpr MusicTrack kMusic[12] = {
    {"DATA/Sound/Town.wav", 1},        {"DATA/Sound/nighttown.wav", 2}, {"DATA/Sound/Open.wav", 4},
    {"DATA/Sound/Nomalevent1.wav", 7}, {"DATA/Sound/Gagevent.wav", 8},  {"DATA/Sound/Spring.wav", 3},
    {"DATA/Sound/Shop.wav", 6},        {"DATA/Sound/milkyPod.wav", 10}, {"DATA/Sound/DenkaHoutou.wav", 11},
    {"DATA/Sound/Enchante.wav", 12},   {"DATA/Sound/Luminous.wav", 13}, {"DATA/Sound/HappyLife.wav", 9},
};

constexpr const char* kCg[11] = {
    "DATA/Sprite/CG01.bxa", "DATA/Sprite/CG02.bxa", "DATA/Sprite/CG03.bxa", "DATA/Sprite/CG04.bxa",
    "DATA/Sprite/CG05.bxa", "DATA/Sprite/CG06.bxa", "DATA/Sprite/CG07.bxa", "DATA/Sprite/CG08.bxa",
    "DATA/Sprite/CG09.bxa", "DATA/Sprite/CG10.bxa", "DATA/Sprite/CG11.bxa",
};
// The gallery picture each of CG01-CG11 unlocks.
constexpr int kCgPicture[11] = {0, 1, 2, 3, 4, 5, 7, 10, 8, 6, 9};

constexpr const char* kTutorial[7] = {
    "DATA/Sprite/tutorial1.bxa", "DATA/Sprite/tutorial2.bxa", "DATA/Sprite/tutorial3.bxa",
    "DATA/Sprite/tutorial4.bxa", "DATA/Sprite/tutorial5.bxa", "DATA/Sprite/tutorial6.bxa",
    "DATA/Sprite/tutorial7.bxa",
};

}  // namespace

int CastIndex(int character) {
  if (character >= 0 && character <= 14) return character;
  // Closes the gap in the values: 92 gives 15 + 92 - 90 = 17, the last row of kCast.
  if (character >= 90 && character <= 92) return 15 + character - 90;
  return -1;
}

const CastMember* CastFor(int character) {
  int i = CastIndex(character);
  return i < 0 ? nullptr : &kCast[i];
}

bool FaceCell(int character, int expression, int& column, int& row) {
  const CastMember* c = CastFor(character);
  if (!c || c->sheet == 0 || expression < 0) return false;
  if (c->sheetRow >= 0) {
    column = (expression % 8) % 4;
    row = c->sheetRow;
    return true;
  }
  column = expression % 4;
  row = expression / 4;
  // Expression 14 is column 2, row 3; 16 gives row 4 and fails. Both outputs are already written
  // by then, so the result must be tested before they are used.
  return row < 4;  // the sheets hold four rows of four
}

ScriptSheets SheetsOfScript(const std::string& path) {
  constexpr int kMostPages = 1000;  // a longer script is not looked through
  ScriptSheets shown;
  ScriptPage page;
  page.lastPage = -1;
  for (int n = 0; n < kMostPages; ++n) {
    page.currentPage = n;
    // A failed read returns a fresh result, not the partial one, so a half-collected list never
    // passes for a complete one.
    if (!ReadPage(path, page, ReaderKind::Story, true)) return ScriptSheets{};
    for (int character : {page.leftCharacter, page.rightCharacter}) {
      const int i = CastIndex(character);
      if (i < 0) continue;
      shown.body[i] = true;
      if (i >= 15) continue;  // crowd figures: the body only
      shown.speaker[i] = true;
      const int sheet = kCast[i].sheet;
      if (sheet >= 1 && sheet <= kFaceSheetCount) shown.face[sheet] = true;
    }
    if (page.leftEmotion != 0 || page.rightEmotion != 0) shown.emotion = true;
    // lastPage is the index of the final page, whose sheets are already collected here. A script
    // ending at page 999 is still known; one ending at 1000 is not.
    if (page.lastPage >= 0 && n >= page.lastPage) {
      shown.known = true;
      return shown;
    }
  }
  return ScriptSheets{};
}

std::string FaceSheetFile(int sheet) {
  char name[40];
  std::snprintf(name, sizeof name, "DATA/Sprite/Face%d.pxa", sheet);
  return name;
}

BackgroundChoice BackgroundFor(int value, int timeOfDay, int dayCount) {
  BackgroundChoice b;
  auto pictures = [&](std::initializer_list<const char*> files) {
    b.target = BackgroundTarget::Background;
    for (const char* f : files) {
      // Skipping null lets the cases below write the night layer inline. files has room for three
      // pointers, so no list may name more.
      if (f) b.files[b.fileCount++] = f;
    }
  };
  const bool night = timeOfDay == 2;
  const bool winter = dayCount >= 60 && dayCount <= 79;
  switch (value) {
    case 1:
      pictures({"DATA/Sprite/fead.bxa"});
      break;
    case 2:
      pictures({"DATA/Sprite/tb_map_02.pxa", night ? "DATA/Sprite/tb_map_02_2.pxa" : nullptr});
      break;
    case 3:
      pictures({"DATA/Sprite/tb_map_03.pxa"});
      break;
    case 4:
      pictures({"DATA/Sprite/tb_map_04.pxa"});
      break;
    case 5:
      pictures({"DATA/Sprite/tb_map_05.pxa", night ? "DATA/Sprite/tb_map_05_2.pxa" : nullptr});
      break;
    case 6:
      // Day 65 at night gives 06, 06_3 and 06_4; day 80 at night gives 06 and 06_2. Days 60 and 79
      // both count as winter.
      if (winter) {
        pictures({"DATA/Sprite/tb_map_06.pxa", "DATA/Sprite/tb_map_06_3.pxa",
                  night ? "DATA/Sprite/tb_map_06_4.pxa" : nullptr});
      } else {
        pictures({"DATA/Sprite/tb_map_06.pxa", night ? "DATA/Sprite/tb_map_06_2.pxa" : nullptr});
      }
      break;
    case 9:
      pictures({"DATA/Sprite/tb_map_09.pxa"});
      break;
    case 10:
      pictures({"DATA/Sprite/tb_map_10.pxa"});
      break;
    case 11:
      pictures({"DATA/Sprite/tb_map_05_3.pxa"});
      break;
    case 12:
      pictures({"DATA/Sprite/tb_map_06_5.pxa"});
      break;
    default:
      if (value >= 51 && value <= 61) {
        pictures({kCg[value - 51]});
        // The gallery order differs from the file order: value 58 has index 7, which loads CG08
        // but unlocks picture 10.
        b.galleryPicture = kCgPicture[value - 51];
      } else if (value >= 91 && value <= 97) {
        b.target = BackgroundTarget::Tutorial;
        b.files[0] = kTutorial[value - 91];
        b.fileCount = 1;
      }
      // Values without a picture, such as 7 or 8, leave the target at None with no files.
      break;
  }
  return b;
}

const MusicTrack* MusicFor(int value) { return value >= 1 && value <= 12 ? &kMusic[value - 1] : nullptr; }

std::string ScriptSoundFile(int value) {
  // The check also bounds the name's length: the longest, for 18, fits the buffer with room to
  // spare.
  if (value < 1 || value > 18) return "";
  char name[40];
  std::snprintf(name, sizeof name, "DATA/Sound/SE/advse%d.mp3", value);
  return name;
}

}  // namespace story
