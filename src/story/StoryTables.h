// The story scene's tables: the cast (bodies, speaker bodies, expression sheets and face tops), the
// backgrounds a page can name, the music tracks and the script sound effects.
#pragma once

#include <string>

namespace story {

constexpr int kCastCount = 18;  // characters 0-14 and the crowd figures 90-92
constexpr int kFaceSheetCount = 13;

struct CastMember {
  const char* body;     // DATA/Sprite/<name>.pxa
  const char* speaker;  // the speaker body (<name>_sl.pxa), nullptr for the crowd
  int sheet;            // expression sheet Face<sheet>.pxa, 0 none
  int sheetRow;         // -1: row = expression div 4 (four cells a row); else this row of Face13
  int faceTop;          // y of the face cell on the body
};

// The cast entry of a character value, or nullptr (99 and every value outside the table).
const CastMember* CastFor(int character);
// Index 0-17 of a character value into the cast's textures, -1 when it has none.
int CastIndex(int character);
// The cell of an expression: false when the character has no face or the expression lies outside its sheet.
// Face13 holds three characters in rows of eight expressions but is four cells wide; its column is reduced
// modulo 4, as texture wrapping would show it.
bool FaceCell(int character, int expression, int& column, int& row);
std::string FaceSheetFile(int sheet);  // 1-13

// The cast's sheets a script's pages can show, read page by page as the story scene reads them: the body of
// every character on stage, the speaker body and the expression sheet of every named one, the balloon sheet
// when a page names an emotion. known is false when the script cannot be read to its end (then any sheet may
// show).
struct ScriptSheets {
  bool known = false;
  bool body[kCastCount] = {};
  bool speaker[kCastCount] = {};
  bool face[kFaceSheetCount + 1] = {};  // index = sheet number 1-13
  bool emotion = false;
};
ScriptSheets SheetsOfScript(const std::string& path);

// What a page's background value loads.
enum class BackgroundTarget { None, Background, Tutorial };
struct BackgroundChoice {
  BackgroundTarget target = BackgroundTarget::None;
  const char* files[3] = {nullptr, nullptr,
                          nullptr};  // loaded in order into the same texture; the last one shows
  int fileCount = 0;
  int galleryPicture = -1;  // 51-61: the gallery picture the page unlocks
};
BackgroundChoice BackgroundFor(int value, int timeOfDay, int dayCount);

struct MusicTrack {
  const char* file;
  int musicRoomTrack;
};
// Music values 1-12; nullptr for every other value.
const MusicTrack* MusicFor(int value);

// DATA/Sound/SE/advse<n>.mp3 for 1-18, "" otherwise.
std::string ScriptSoundFile(int value);

}  // namespace story
