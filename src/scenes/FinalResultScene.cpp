/*
 * Runs the closing score screen as a sequence counted in frames. Action does the counting: a fade
 * in, four stages of 60 frames taken one after another, the roll, and after a confirm a fade out
 * that requests scene 1. Draw changes none of these counters; it works out the size, opacity and
 * visibility of the elements from them. The drum roll starts and stops on the same rollFrames
 * count that drives the digits, which keeps sound and picture together.
 */
#include "scenes/FinalResultScene.h"

#include <algorithm>

#include "app/Random.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {
constexpr uint32_t kColourKey = 0xFF00FF00;

// Cells of FinalResult.pxa (960 x 620): left, top, width, height.
struct Cell {
  float x, y, w, h;
};
constexpr Cell kTitle = {0, 0, 620, 80};
constexpr Cell kEndingLabel0 = {621, 0, 280, 32};  // row = ending kind
constexpr Cell kHeaderDifficulty = {0, 80, 280, 72};
constexpr Cell kHeaderRank = {280, 80, 280, 72};
constexpr Cell kDifficulty0 = {0, 160, 160, 100};  // cell (d mod 2, d div 2), d = Difficulty + 1
constexpr Cell kEndingPlate = {320, 160, 360, 60};
constexpr Cell kTotalPlate = {320, 220, 448, 112};
constexpr Cell kFrame = {0, 360, 240, 240};
constexpr Cell kLargeDigit0 = {240, 400, 60, 100};  // digit n at x 240 + 60n
constexpr Cell kRankSuffix = {840, 400, 50, 50};
constexpr Cell kSmallDigit0 = {240, 500, 44, 68};  // digit n at x 240 + 44n
constexpr Cell kEndingCaption = {680, 500, 144, 32};
constexpr Cell kTotalCaption = {240, 568, 340, 42};

CGameManager& Gm() { return *CGameManager::Instance(); }
}  // namespace

CFinalResultScene::CFinalResultScene(int32_t argument) {
  // Keeps the low byte, so the kind can be 0-255 here; Draw narrows it to 0-4 before picking a
  // label. LoadScene resets the counters but leaves this value alone.
  s_.endingKind = argument & 0xFF;
  Construct();
}

CFinalResultScene::~CFinalResultScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(parts_);
}

int CFinalResultScene::ShownRank(int rankPosition) {
  // Position 0 shows as 1 and 9 as 10, while 57 stays 57. A negative position passes through
  // unchanged, and Draw shows it as 0.
  return rankPosition >= 0 && rankPosition < 10 ? rankPosition + 1 : rankPosition;
}

void CFinalResultScene::SevenDigits(int32_t value, int out[7]) {
  // A negative value counts as 0. Digits are taken from the right, so 1234 becomes 0, 0, 0, 1, 2,
  // 3, 4, and a longer number keeps its last seven digits.
  uint32_t v = value < 0 ? 0u : static_cast<uint32_t>(value);
  for (int i = 6; i >= 0; --i) {
    out[i] = static_cast<int>(v % 10);
    v /= 10;
  }
}

void CFinalResultScene::LoadScene() {
  Gm().RefreshSettings();
  sprite_.LoadTexture("DATA/Sprite/tb_map_02.pxa", 1024, 768, background_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/FinalResult.pxa", 960, 620, parts_, kColourKey);
  // The drum roll waits on the music channel until the panels are down.
  music_.Close("BGM");
  music_.Open("DATA/Sound/SE/TotalSE.mp3", "BGM");
  for (int32_t& st : s_.stage) st = 0;
  s_.rollFrames = 0;
  s_.phase = 1;
  s_.fade = 255;
}

void CFinalResultScene::Action() {
  CGameManager& gm = Gm();
  if (s_.phase == 1) {
    s_.fade -= 4;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    // One stage advances per frame, the first still below 60, so a panel starts only when the one
    // before it has finished. Stage 0 draws nothing and is a plain pause; the roll begins after 4
    // x 60 = 240 frames.
    int running = -1;
    for (int i = 0; i < 4; ++i) {
      if (s_.stage[i] < 60) {
        running = i;
        break;
      }
    }
    if (running >= 0) {
      ++s_.stage[running];
      if (running >= 1 && s_.stage[running] == 25) gm.RestartSound("TotalEnd1");  // the panel lands
    } else {
      ++s_.rollFrames;
      if (s_.rollFrames == 1) music_.Play("BGM", 0);
      if (s_.rollFrames < 180) {
        s_.shownTotal = static_cast<int32_t>(Random() % 9999999u);
      } else if (s_.rollFrames == 180) {
        music_.Stop("BGM");
        gm.RestartSound("TotalEnd1");
        // Summed in 64 bits and then clamped, so that nine large amounts cannot wrap round in the
        // 32-bit shownTotal.
        int64_t total = 0;
        for (int c = 1; c <= 9; ++c) total += gm.Slot(slot::Ranking(0, c));
        s_.shownTotal = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
      }
      // Confirms are ignored until the total has stood for 40 frames, so a press during the roll
      // does not cut it short.
      if (s_.rollFrames > 220 && (gm.IsButtonPressed(0) || gm.IsMouseClicked(0))) s_.phase = 0;
    }
  } else if (s_.phase == 0) {
    s_.fade += 3;
    if (s_.fade >= 256) {
      s_.fade = 255;
      gm.RequestScene(1, 0);
    }
  }
  EndAction();
}

void CFinalResultScene::DrawPanelElement(int panel, float l, float t, float w, float h, float x, float y) {
  // A panel lands by fading in and shrinking from four times its size onto its place, about each element's
  // own centre.
  const int frames = s_.stage[panel];
  SpriteRecord r;
  r.srcLeft = l;
  r.srcTop = t;
  r.srcRight = l + w;
  r.srcBottom = t + h;
  r.centreX = w / 2.0f;
  r.centreY = h / 2.0f;
  r.x = x + w / 2.0f;
  r.y = y + h / 2.0f;
  // At frame 10 the scale is 3.0 and the alpha 100. The alpha is full from frame 26 and the scale
  // reaches 1 at frame 30, so the panel rests for the second half of its stage.
  const float scale = std::max(4.0f - 0.1f * static_cast<float>(frames), 1.0f);
  r.scaleX = r.scaleY = scale;
  r.alpha = std::min(10 * frames, 255);
  sprite_.DrawSprite(&parts_, r);
}

void CFinalResultScene::Draw() {
  CGameManager& gm = Gm();
  auto put = [&](const Cell& c, float x, float y) {
    SpriteRecord r;
    r.srcLeft = c.x;
    r.srcTop = c.y;
    r.srcRight = c.x + c.w;
    r.srcBottom = c.y + c.h;
    r.x = x;
    r.y = y;
    sprite_.DrawSprite(&parts_, r);
  };
  auto panel = [&](int p, const Cell& c, float x, float y) { DrawPanelElement(p, c.x, c.y, c.w, c.h, x, y); };

  SpriteRecord full;
  full.srcRight = 1024;
  full.srcBottom = 768;
  sprite_.DrawSprite(&background_, full);
  put(kTitle, 220, 38);

  if (s_.stage[1] > 0) {
    panel(1, kHeaderDifficulty, 108, 173);
    panel(1, kFrame, 129, 234);
    // Difficulty -1 to 2 becomes d 0 to 3, and the clamp keeps the cell inside the 2 x 2 block.
    // For d = 3 the cell is column 1, row 1, at (160, 260).
    const int d = std::clamp(gm.Slot(slot::Difficulty) + 1, 0, 3);
    const Cell cell = {kDifficulty0.x + kDifficulty0.w * static_cast<float>(d % 2),
                       kDifficulty0.y + kDifficulty0.h * static_cast<float>(d / 2), kDifficulty0.w,
                       kDifficulty0.h};
    panel(1, cell, 169, 309);
  }
  if (s_.stage[2] > 0) {
    panel(2, kHeaderRank, 645, 170);
    panel(2, kFrame, 665, 234);
    int r = ShownRank(gm.Slot(slot::RankPosition));
    auto digit = [&](int n, float x) {
      const Cell c = {kLargeDigit0.x + kLargeDigit0.w * static_cast<float>(n), kLargeDigit0.y, kLargeDigit0.w,
                      kLargeDigit0.h};
      panel(2, c, x, 306);
    };
    if (r >= 100) {
      // Every rank from 100 on shows as 100.
      digit(0, 820);
      digit(0, 756);
      digit(1, 692);
    } else if (r >= 10) {
      // Digits sit 64 pixels apart and are placed from the right: 57 puts the 7 at 789 and the 5
      // at 725.
      digit(r % 10, 789);
      digit(r / 10, 725);
    } else {
      digit(std::max(r, 0), 756);
    }
    panel(2, kRankSuffix, 861, 401);
  }
  if (s_.stage[3] > 0) {
    panel(3, kEndingCaption, 440, 492);
    panel(3, kEndingPlate, 332, 520);
    const int kind = std::clamp(s_.endingKind, 0, 4);
    const Cell label = {kEndingLabel0.x, kEndingLabel0.y + kEndingLabel0.h * static_cast<float>(kind),
                        kEndingLabel0.w, kEndingLabel0.h};
    panel(3, label, 372, 534);
    panel(3, kTotalCaption, 341, 582);
    panel(3, kTotalPlate, 288, 627);
  }
  // The Action call that first raises rollFrames also sets shownTotal, so the counter is not drawn
  // before it has a value.
  if (s_.rollFrames > 0) {
    int digits[7];
    SevenDigits(s_.shownTotal, digits);
    for (int i = 0; i < 7; ++i) {
      const Cell c = {kSmallDigit0.x + kSmallDigit0.w * static_cast<float>(digits[i]), kSmallDigit0.y,
                      kSmallDigit0.w, kSmallDigit0.h};
      put(c, 651.0f - 54.0f * static_cast<float>(6 - i), 650);
    }
  }
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
