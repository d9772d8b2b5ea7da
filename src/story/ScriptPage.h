// One page of a script as the story scene and the tutorial box use it.
#pragma once

#include <cstdint>

struct ScriptPage {
  int32_t leftCharacter = 99, rightCharacter = 99;  // 0-14 named, 90-92 crowd, 99 empty
  int32_t leftExpression = 0, rightExpression = 0;
  int32_t speaker = 0;  // 0 nobody, 1 left, 2 right
  int32_t leftEntrance = 0, rightEntrance = 0;
  int32_t leftEmotion = 0, rightEmotion = 0;
  int32_t namePlate = 99;  // 32 and above: no plate
  int32_t pageMode = 0;    // 0 plain, 1 fade in from black, 2 fade out to black when leaving
  int32_t soundEffect = 0;
  int32_t background = 0;  // 0 keep
  int32_t music = 0;       // 0 keep, 99 stop
  char pageText[255] = {};  // text lines, each followed by " \n"
  int32_t textLength = 0;   // 30 reveal units per text line
  int32_t lastPage = -1;    // -1 until the reader has met the end of the script
  int32_t currentPage = 0;  // the page to read, set by the owning scene
};
