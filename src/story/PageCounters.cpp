/*
 * Steps the counters of one script page and turns them into what is drawn. StartPage resets the
 * page's counters, then Tick moves them on one step per frame. The free functions keep no state:
 * they work out body position, balloon cell and visible text bytes from the values passed in.
 */
#include "story/PageCounters.h"

#include <algorithm>
#include <cstring>

namespace story {

void PageCounters::StartPage() {
  revealed = revealTick = slideFrames = emotionFrames = pageFrames = 0;
  emotionDelay = kEmotionDelay;
}

bool PageCounters::Tick(int revealEvery) {
  iconCycle = (iconCycle + 1) % kIconCycle;
  if (slideFrames < kSlideFrames) ++slideFrames;
  if (portraitHold > 0) --portraitHold;
  // The delay runs from 10 through 0 to -1, which takes eleven ticks, so emotionFrames first
  // becomes 1 on the twelfth.
  if (emotionDelay < 0) {
    ++emotionFrames;
  } else {
    --emotionDelay;
  }
  if (revealed < kRevealCap && revealEvery > 0) {
    if (++revealTick >= revealEvery) {
      revealTick = 0;
      ++revealed;
    }
  }
  return ++pageFrames == kSoundFrame;
}

void PlaceBody(int slot, int entrance, int slideFrames, float& x, int32_t& alpha) {
  if (entrance == 0) {
    x = 512.0f;
    alpha = 255;
  } else if (entrance == 1) {
    // Both sides arrive on frame 6 (400 + 120 is capped to 512), while alpha needs 13 frames to
    // reach 255.
    x = slot == 0 ? static_cast<float>(std::min(400 + 20 * slideFrames, 512))
                  : static_cast<float>(std::max(624 - 20 * slideFrames, 512));
    alpha = std::min(20 * slideFrames, 255);
  }
}

int BalloonLastCell(int emotion) {
  switch (emotion) {
    case 1:
    case 2:
    case 5:
    case 7:
      return 11;
    case 3:
    case 6:
      return 8;
    case 4:
      return 9;
    default:
      return -1;
  }
}

int BalloonCell(int emotion, int emotionFrames, int32_t& alpha) {
  const int last = BalloonLastCell(emotion);
  if (last < 0) return -1;
  const int cell = emotionFrames / 3;
  // Alpha is lowered in place, so the fade needs a value kept between frames. With last cell 11 it
  // starts at cell 22, frame 66.
  if (cell > last + 10) alpha = std::max(alpha - 20, 0);
  return std::min(cell, last);
}

int RevealedBytes(const char* text, int revealed) {
  const int length = static_cast<int>(std::strlen(text));
  const int want = std::min(2 * std::max(revealed, 0), length);
  // Walk whole characters so the cut never falls between a lead byte and its trail byte.
  int n = 0;
  while (n < want) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    const int width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    if (n + width > want) break;
    n += width;
  }
  return n;
}

}  // namespace story
