// The status panel along the top of the town map, the wholesaler and the sale day: the clock whose hand shows
// the part of the day (and on the sale day how far the opening hours have run), the day-part gauge, the guild
// gauge, money, day number, the periodic payment with its countdown, the calendar strip with today's weather,
// and the pop-up of money just earned. Owned by the game manager with the two sheets it loads at start-up.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Sprite.h"
#include "gfx/TextureLoader.h"

class CDayDisplay {
 public:
  static constexpr const char* kClockFile = "DATA/Sprite/clock.pxa";        // 780 x 580
  static constexpr const char* kCalendarFile = "DATA/Sprite/Calendar.pxa";  // 368 x 384

  // Sets up the four records. The two sheets are loaded by the first Draw (so a start-up without DATA, as
  // in tests of the main loop, shows no texture messages before any scene draws the panel).
  CDayDisplay();
  void LoadSheets();
  ~CDayDisplay();
  CDayDisplay(const CDayDisplay&) = delete;
  CDayDisplay& operator=(const CDayDisplay&) = delete;

  // Draws the whole panel from the game state (state points at slot 0 of the game manager's array, whose
  // run-time slots carry the clock angle and the money pop-up). clockValue: 0 on the town map and at the
  // wholesaler, the sale clock's 0-119 on the sale day; showPayment: the payment panel (not on the sale day).
  void Draw(int32_t* state, int clockValue, bool showPayment);

  // The periodic payment: 1000 plus the levels bought of display capacity, shop size and shop level.
  static int32_t PaymentAmount(const int32_t* state);
  // Days until the next payment, 0 while one is due.
  static int32_t DaysUntilPayment(const int32_t* state);

  const TextureRecord& ClockSheet() const { return clock_; }
  const TextureRecord& CalendarSheet() const { return calendar_; }

 private:
  // Right-aligned digits of value (at most `places`), lowest at (x, y), each place 13 pixels further left;
  // digit d is the 12 x 24 cell at (cellX + 12 d, cellY).
  void DrawNumber(int32_t value, int places, float x, float y, float cellX, float cellY);
  void DrawClockPiece(float sx, float sy, float w, float h, float x, float y);

  std::unique_ptr<CSprite> sprite_;
  bool loaded_ = false;
  TextureRecord clock_{}, calendar_{};
  SpriteRecord clockRecord_, gaugeRecord_, handRecord_, calendarRecord_;
};
