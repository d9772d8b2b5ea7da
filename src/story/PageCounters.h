// The counters that play one page of a script: the typewriter reveal, the portrait slide-in, the emotion
// balloon's delay and animation, the page-end icon and the frame of the page's sound effect. Shared by the
// story scene and the sale day's tutorial box, which play pages the same way.
#pragma once

#include <cstdint>

namespace story {

constexpr int kRevealCap = 120;    // four lines of 30 units
constexpr int kSlideFrames = 120;  // slideFrames stops here
constexpr int kIconCycle = 120;    // four icon cells of 30 frames
constexpr int kSoundFrame = 10;    // the page's sound effect plays on this frame of the page
constexpr int kEmotionDelay = 10;  // frames before the balloon appears
constexpr int kRevealEvery = 3;    // one text unit comes out every third frame
constexpr int kHoldToSkip = 30;    // a confirm held longer than this advances one page per frame

struct PageCounters {
  int32_t pageFrames = 0;   // frames since the page started
  int32_t revealed = 0;     // text units shown (one unit is two bytes)
  int32_t revealTick = 0;   // 0-2
  int32_t slideFrames = 0;  // capped at 120
  int32_t emotionDelay = kEmotionDelay;
  int32_t emotionFrames = 0;  // counts once emotionDelay is below 0
  int32_t iconCycle = 0;      // 0-119
  int32_t portraitHold = 0;   // frames the portraits stay hidden after a fade-in

  // A new page: everything but the icon cycle and the portrait hold starts over.
  void StartPage();
  // One frame of normal play. True on the frame the page's sound effect is due. `revealEvery` frames per
  // text unit (the story's own rule is kRevealEvery; 0 reveals nothing here).
  bool Tick(int revealEvery = kRevealEvery);
};

// Where a portrait body stands this frame for its entrance value. Entrance 0: at rest (x 512, opaque).
// Entrance 1: slides in from the side while fading in. Other values leave x and alpha as they were.
void PlaceBody(int slot, int entrance, int slideFrames, float& x, int32_t& alpha);

// The last animation cell of an emotion balloon (1-7), or -1 for a value without a balloon.
int BalloonLastCell(int emotion);
// The balloon cell this frame shows; past its last cell plus ten frames it fades by 20 a frame (alpha).
// -1 for a value without a balloon.
int BalloonCell(int emotion, int emotionFrames, int32_t& alpha);

// The page-end icon's cell (0-3).
inline int IconCell(int iconCycle) { return iconCycle / 30; }

// How many bytes of `text` the reveal shows: 2 bytes a unit, cut back so a two-byte character is never
// split, and never past the end of the text.
int RevealedBytes(const char* text, int revealed);

}  // namespace story
