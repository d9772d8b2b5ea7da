// Where the picture of a market event sits in DATA/Sprite/Help.pxa: one 384 x 200 cell per event (1-8),
// shown by the town map's event dialog and as the notice beside the sale day's item list.
#pragma once

namespace ui {

constexpr float kMarketPictureW = 384, kMarketPictureH = 200;

// The top-left corner of event `event`'s picture (events outside 1-8 are taken as the nearest one).
inline void MarketEventPicture(int event, float& srcX, float& srcY) {
  const int e = (event < 1 ? 1 : (event > 8 ? 8 : event)) - 1;
  if (e < 6) {
    srcX = 1152.0f + 384.0f * (e % 2);
    srcY = 200.0f * (e / 2);
  } else {
    srcX = 384.0f * (e - 6);
    srcY = 320;
  }
}

}  // namespace ui
