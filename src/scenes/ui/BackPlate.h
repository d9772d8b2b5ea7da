// The 戻る plate of the town places (the wholesaler, the guild and the quest office): a button on screen that
// stands for the cancel button, so that a player who knows neither X nor the right click sees the way out.
// A left click on it is taken as the cancel button pressed in that frame: the scene ORs Clicked() into its
// own cancel tests (and keeps the click from counting as a confirm), so the plate does there exactly what X
// does: on a main page it opens the leave question (CLeaveQuestion::AskFromCancelKey), while the question is
// open it closes it (Dismiss), and on a sub-page it goes back.
#pragma once

#include "gfx/TextureLoader.h"

class CSprite;

class CBackPlate {
 public:
  static constexpr int kW = 160, kH = 48;

  // The plate at screen (x, y); its normal cell at (cellX, cellY) of the scene's parts sheet, the lit cell
  // kH below it.
  constexpr CBackPlate(int x, int y, int cellX, int cellY) : x_(x), y_(y), cellX_(cellX), cellY_(cellY) {}

  bool Hovered() const;
  // A left click on the plate in this frame.
  bool Clicked() const;
  void Draw(CSprite& sprite, const TextureRecord& sheet) const;

 private:
  int x_, y_, cellX_, cellY_;
};
