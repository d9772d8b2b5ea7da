#include "game/DayDisplay.h"

#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {

using namespace slot;

constexpr uint32_t kKey = 0xFF00FF00u;
constexpr float kDegreesToRadians = 0.017453292f;

// Added to the payment for each level bought (levels 1 to n) of Upgrade[4], [5] and [6].
constexpr int32_t kCapacityCost[] = {500, 1000, 1500, 2000, 3000};
constexpr int32_t kSizeCost[] = {3000, 5000, 7000};
constexpr int32_t kLevelCost[] = {1000, 2000, 3000};

template <size_t N>
int32_t CostOfLevels(const int32_t (&costs)[N], int32_t level) {
  int32_t sum = 0;
  for (int32_t k = 0; k < level && k < static_cast<int32_t>(N); ++k) sum += costs[k];
  return sum;
}

// Into 0-359 by one step of 360.
int32_t Wrap360(int32_t a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

}  // namespace

void CGameManager::DrawDayDisplay(int clockValue, bool showPayment) {
  if (dayDisplay_) dayDisplay_->Draw(block_.State, clockValue, showPayment);
}

CDayDisplay::CDayDisplay() : sprite_(std::make_unique<CSprite>()) {
  gaugeRecord_.x = 0;
  gaugeRecord_.y = 134;
  handRecord_.srcLeft = 336;
  handRecord_.srcTop = 0;
  handRecord_.srcRight = 504;
  handRecord_.srcBottom = 168;
  handRecord_.centreX = 84;
  handRecord_.centreY = 84;
  handRecord_.x = 84;
  handRecord_.y = 84;
}

void CDayDisplay::LoadSheets() {
  if (loaded_) return;
  loaded_ = true;
  sprite_->LoadTexture(kClockFile, 780, 580, clock_, kKey);
  sprite_->LoadTexture(kCalendarFile, 368, 384, calendar_, kKey);
}

CDayDisplay::~CDayDisplay() {
  CSprite::ReleaseTexture(clock_);
  CSprite::ReleaseTexture(calendar_);
}

int32_t CDayDisplay::PaymentAmount(const int32_t* s) {
  return 1000 + CostOfLevels(kCapacityCost, s[Upgrade + 4]) + CostOfLevels(kSizeCost, s[Upgrade + 5]) +
         CostOfLevels(kLevelCost, s[Upgrade + 6]);
}

int32_t CDayDisplay::DaysUntilPayment(const int32_t* s) {
  if (s[Flag(kFlagPaymentDue)] == 1) return 0;
  int32_t r = (s[DayCount] + 7) % 10;
  if (r < 0) r += 10;
  return 10 - r;
}

void CDayDisplay::DrawClockPiece(float sx, float sy, float w, float h, float x, float y) {
  clockRecord_.srcLeft = sx;
  clockRecord_.srcTop = sy;
  clockRecord_.srcRight = sx + w;
  clockRecord_.srcBottom = sy + h;
  clockRecord_.x = x;
  clockRecord_.y = y;
  sprite_->DrawSprite(&clock_, clockRecord_, true);
}

void CDayDisplay::DrawNumber(int32_t value, int places, float x, float y, float cellX, float cellY) {
  // A negative value shows its digits without a sign (the sheet has no minus cell).
  int64_t v = value < 0 ? -int64_t{value} : value;
  for (int k = 0; k < places; ++k) {
    const int d = static_cast<int>(v % 10);
    DrawClockPiece(cellX + 12.0f * d, cellY, 12, 24, x - 13.0f * k, y);
    v /= 10;
    if (v == 0) break;
  }
}

void CDayDisplay::Draw(int32_t* s, int clockValue, bool showPayment) {
  LoadSheets();
  // 1-2: the clock angle and the pop-up countdown.
  const int32_t angle = Wrap360(clockValue + 120 * s[TimeOfDay]);
  s[ClockAngle] = angle;
  if (s[MoneyPopupFrames] > 0) s[MoneyPopupFrames] -= 1;

  // 3: the payment panel, the days until it falls due (both digits always) and its amount.
  if (showPayment) {
    DrawClockPiece(0, 352, 216, 54, 124, 87);
    const int32_t days = DaysUntilPayment(s);
    DrawClockPiece(256.0f + 12.0f * ((days / 10) % 10), 296, 12, 24, 295, 89);
    DrawClockPiece(256.0f + 12.0f * (days % 10), 296, 12, 24, 308, 89);
    DrawNumber(PaymentAmount(s), 7, 308, 114, 256, 296);
  }

  // 4-7: the guild gauge, its frame and level.
  DrawClockPiece(256, 264, 256, 32, 85, 4);
  int32_t points = s[GuildPoints] < 0 ? 0 : s[GuildPoints];
  int32_t level = points / 1000;
  const int32_t rest = points - 1000 * level;
  if (level > 9) level = 9;
  DrawClockPiece(512, 28.0f * level, static_cast<float>(rest) / 1000.0f * 256.0f, 28, 82, 7);
  DrawClockPiece(0, 264, 256, 88, 147, 0);
  DrawClockPiece(512.0f + 22.0f * level, 280, 22, 28, 340, 26);

  // 8-10: money, day, the clock face.
  DrawNumber(s[Money], 7, 302, 39, 256, 320);
  DrawNumber(s[DayCount], 3, 197, 64, 256, 296);
  DrawClockPiece(0, 0, 168, 168, 0, 0);
  DrawClockPiece(168, 0, 168, 168, 0, 0);

  // 11: the day-part gauge. Its source rectangle has its bottom above its top, so the drawer lays the rows
  // 264 - h to 263 upward from the record's position: the gauge grows up from y 134.
  int32_t g = 3 * angle;
  if (s[TimeOfDay] == 2) g -= 360;
  g = Wrap360(g);
  const int32_t h = g * 96 / 360;
  gaugeRecord_.srcLeft = static_cast<float>((g / 120) * 168);
  gaugeRecord_.srcTop = 264;
  gaugeRecord_.srcRight = gaugeRecord_.srcLeft + 168;
  gaugeRecord_.srcBottom = static_cast<float>(264 - h);
  sprite_->DrawSprite(&clock_, gaugeRecord_, true);

  // 12: the hand turns about the clock centre.
  handRecord_.rotation = static_cast<float>(angle) * kDegreesToRadians;
  sprite_->DrawSprite(&clock_, handRecord_, true);

  // 13: month strip, today's weather, calendar frame.
  int32_t m = s[DayCount] / 10;
  if (m > 7) m -= 8;
  auto calendarPiece = [&](float sx, float sy, float w, float hh, float x, float y) {
    calendarRecord_.srcLeft = sx;
    calendarRecord_.srcTop = sy;
    calendarRecord_.srcRight = sx + w;
    calendarRecord_.srcBottom = sy + hh;
    calendarRecord_.x = x;
    calendarRecord_.y = y;
    sprite_->DrawSprite(&calendar_, calendarRecord_, true);
  };
  calendarPiece(0, 48.0f * m, 160, 48, 832, 1);
  calendarPiece(160.0f + 40.0f * s[WeatherToday], 64, 40, 40, 976, 13);
  calendarPiece(160, 0, 192, 56, 832, 1);

  // 14: the money pop-up rises and fades; the sign sits just left of the number.
  if (s[MoneyPopupFrames] >= 1) {
    clockRecord_.alpha = s[MoneyPopupAlpha];
    s[MoneyPopupAlpha] -= 4;
    const int32_t amount = s[MoneyPopupAmount];
    const float y = static_cast<float>(s[MoneyPopupFrames] / 5 + 50);
    DrawNumber(amount, 7, 302, y, 376, 296);
    const int64_t magnitude = amount < 0 ? -int64_t{amount} : amount;
    int64_t power = 1;
    for (int k = 0; k <= 7; ++k) {
      if (magnitude < power) {
        DrawClockPiece(496, 296, 12, 24, 302.0f - 13.0f * k, y);
        break;
      }
      power *= 10;
    }
    clockRecord_.alpha = 255;
  }
}
