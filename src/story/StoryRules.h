// The rules around a story: which story a scene argument plays (the three story pools draw from the game's
// random generator), what reading a page of a numbered story sets, and where the story scene goes when a
// story ends. Pure functions over the event flags, so they can be checked without a running scene.
#pragma once

#include <cstdint>

namespace story {

constexpr int kFlagCount = 256;

// Pool selectors in bits 8-15 of the story scene's argument.
enum Pool { kPoolNone = 0, kPoolA = 1, kPoolC = 2, kPoolB = 3 };

// The story an argument selects: bits 0-7 the story number, bits 8-15 the pool. `flags` are the 256 event
// flags (a story counts as played when its flag is 1), `dayCount` the calendar day. Draws from Random() in
// the pools' fixed order. Does not change the flags: the caller then sets flag 218 for the C pool and marks
// the story played (MarkSelection does both).
int SelectStory(int32_t argument, const int32_t* flags, int dayCount);
// The flag writes that follow a selection: flag 218 for the C pool, then the story's own flag.
void MarkSelection(int32_t argument, int story, int32_t* flags);

// What reading a page of a story also sets (done on every page read of that story).
struct PageEffects {
  int setFlags[2] = {-1, -1};  // event flags set to 1 (-1 none)
  int clearFlag = -1;          // event flag set to 0 (-1 none)
  bool contestStart = false;   // ContestDaysLeft = 5, ContestSales = 0
};
PageEffects EffectsOfStory(int story);

// Where a finished story leads.
enum class ExitExtra {
  None,
  RaiseClearLevel,  // the clear level rises to at least 1 and the settings file is written
  NextTimeSlot,     // TimeOfDay + 1; at the night wrap the day change runs and the argument becomes 1
};
struct StoryExit {
  int scene = 3;
  int32_t argument = 0;
  ExitExtra extra = ExitExtra::None;
};
StoryExit ExitForStory(int story);

}  // namespace story
