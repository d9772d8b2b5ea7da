#include "scenes/SyosenScene.h"

#include "app/Random.h"
#include "game/ContestRules.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"

using namespace slot;

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;

constexpr int kRollStart = 120;   // the drum roll starts and the digits roll
constexpr int kAllRolling = 220;  // up to here all seven digits roll; then one settles every 30 frames
constexpr int kStep = 30;
constexpr int kStampFrame = 410;  // the last "Sale": the drum roll stops, the stamps fall
constexpr int kInputFrame = 700;  // input is taken after this frame

// ---- cells of DATA/Sprite/SyosenBase.pxa (sheet x, y, width, height) ----
struct Cell4 {
  int sx, sy, w, h;
};
constexpr Cell4 kTitle = {0, 0, 600, 90};         // drawn at (212, 16)
constexpr Cell4 kSidePanel = {0, 100, 410, 560};  // drawn at (side + 95, 100), centred on the side's total
// Name plates 300x50: row 0 the player's shop, rows 1-4 the rival of contest kind 1-4.
constexpr int kPlateX = 410, kPlateY = 100, kPlateW = 300, kPlateH = 50;
constexpr Cell4 kTotalFrame = {710, 100, 260, 52};  // drawn at (side + 170, 174), under the digits
constexpr Cell4 kPrompt = {410, 400, 300, 40};      // drawn at (362, 700) once input is taken

// ---- cells of DATA/Sprite/AllParts.pxa, in the 300x256 corner the scene loads (data/sheets/wholesaler.tsv)
// ----
constexpr int kDigitW = 28, kDigitH = 44;  // digit d at (28d, 0)
constexpr Cell4 kWinStamp = {0, 48, 150, 100}, kLoseStamp = {150, 48, 150, 100};

// DATA/Sprite/SyosenChara.pxa: 300x256 cells, column 0 the player, the contest kind for the rival.
constexpr int kCharaW = 300, kCharaH = 256;

constexpr float kSideX[2] = {0.0f, 421.0f};
constexpr float kDigitRight = 382.0f, kDigitTop = 180.0f, kDigitStep = 32.0f;
// The side's panel, name plate and character: the panel is centred on the total's digits (x offset + 190 to
// + 410), so the two panels sit in the middle of the screen.
constexpr float kPanelX = 95.0f, kPlateLeft = 149.0f, kCharaLeft = 149.0f;
constexpr float kStampX = 299.0f, kStampY = 462.0f;  // the stamp's centre, from the side's x offset

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) { return SpriteCell(sx, sy, w, h, x, y); }
SpriteRecord Cell(const Cell4& c, float x, float y) { return Cell(c.sx, c.sy, c.w, c.h, x, y); }

CGameManager* Gm() { return CGameManager::Instance(); }

}  // namespace

int CSyosenScene::ContestKind(const int32_t* s, int32_t& base) {
  auto set = [&](int n) { return s[Flag(n)] != 0; };
  if (set(1) && !set(4)) {
    base = 19500;
    return 1;
  }
  if (set(21) && !set(23) && !set(24)) {
    base = 87500;
    return 3;
  }
  if (set(26) && !set(28)) {
    base = 209500;
    return 4;
  }
  if (set(30)) {
    base = 349500;
    return 2;
  }
  base = 0;
  return 0;
}

int CSyosenScene::OutcomeStory(int kind, bool lost, const int32_t* s) {
  switch (kind) {
    case 1:
      if (!lost) return 4;
      return s[Flag(5)] != 0 ? 34 : 5;  // the second loss of the first contest ends the game
    case 3:
      return lost ? 24 : 23;
    case 4:
      return lost ? 29 : 28;
    case 2:
      return lost ? 36 : 35;
    default:
      return 0;
  }
}

int32_t CSyosenScene::RollingValue(int f, int32_t v) {
  if (f <= kAllRolling) return static_cast<int32_t>(Random() % 10000000u);
  // Digits settle from the lowest: after each further 30 frames one more of them shows v.
  uint32_t modulus = 1000000u, scale = 10u;
  for (int limit = kAllRolling + kStep; limit <= kAllRolling + 6 * kStep; limit += kStep) {
    if (f <= limit) return static_cast<int32_t>((Random() % modulus) * scale + static_cast<uint32_t>(v));
    modulus /= 10u;
    scale *= 10u;
  }
  return v;
}

CSyosenScene::CSyosenScene(int32_t /*argument: not used*/) { Construct(); }

CSyosenScene::~CSyosenScene() = default;

void CSyosenScene::LoadScene() {
  CGameManager* gm = Gm();
  gm->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  textures_.Load(*sprite_, {{"DATA/Sprite/tb_map_04.pxa", 1024, 768, &background_, kKey},
                            {"DATA/Sprite/SyosenBase.pxa", 1024, 1024, &base_, kKey},
                            {"DATA/Sprite/AllParts.pxa", 300, 256, &allParts_, kKey},
                            {"DATA/Sprite/SyosenChara.pxa", 1500, 1024, &chara_, kKey}});

  s_ = SyosenSceneState{};
  const int32_t* s = gm->Block().State;
  int32_t base = 0;
  s_.contestKind = ContestKind(s, base);
  s_.rivalTotal = s_.contestKind == 0 ? 0 : base + 10 * static_cast<int32_t>(Random() % 100);
  s_.rivalTotal = contest::ScaleForDifficulty(s_.rivalTotal, s[Difficulty]);
  s_.playerLost = s[ContestSales] < s_.rivalTotal ? 1 : 0;
  // A tie counts as the player's win, shown as a lead of 100.
  if (s_.rivalTotal == s[ContestSales]) s_.rivalTotal -= 100;
  s_.resultState = 1;
  s_.frameCount = 0;
  s_.stampScale = 10.0f;
  s_.stampAlpha = 0;

  music_.Close("BGM");
  music_.Open("DATA/Sound/SE/TotalSE.mp3", "BGM");
  music_.Stop("BGM");
}

void CSyosenScene::Action() {
  CGameManager* gm = Gm();
  if (s_.resultState == 1) {
    gm->AddFadeLevel(-5);
    if (gm->GetFadeLevel() < 5) s_.resultState = 2;
  } else if (s_.resultState == 2) {
    const int f = s_.frameCount;
    if (f == kRollStart) music_.PlayFromStart("BGM", 0);
    if (f >= kRollStart) {
      if (f % 2 == 0) {
        if (f <= kAllRolling) s_.revealPhase = 1;
        s_.shownTotals[0] = RollingValue(f, gm->Slot(ContestSales));
        s_.shownTotals[1] = RollingValue(f, s_.rivalTotal);
      }
    } else {
      s_.shownTotals[0] = s_.shownTotals[1] = 0;
      s_.revealPhase = 0;
    }
    if (f > kAllRolling && f <= kStampFrame && (f - kAllRolling) % kStep == 10) {
      gm->PlaySound("Sale");
      if (f == kStampFrame) {
        music_.Stop("BGM");
        s_.revealPhase = 2;
        s_.stampScale = 10.0f;
        s_.stampAlpha = 0;
      }
    }
    if (s_.revealPhase >= 2) {
      s_.stampAlpha = s_.stampAlpha + 5 > 255 ? 255 : s_.stampAlpha + 5;
      if (s_.revealPhase == 2) {
        if (s_.stampScale > 1.0f) s_.stampScale -= 0.15f;
        if (s_.stampScale <= 1.0f) {
          s_.stampScale = 1.0f;
          s_.revealPhase = 3;
          gm->PlaySound("TotalEnd1");
        }
      }
    }
    s_.frameCount += 1;
    if (s_.frameCount > kInputFrame && (gm->IsButtonPressed(0) || gm->IsMouseClicked(0))) s_.resultState = 0;
  } else {
    gm->AddFadeLevel(5);
    if (gm->GetFadeLevel() > 250) Leave();
  }
  EndAction();
}

void CSyosenScene::Leave() {
  if (left_) return;
  left_ = true;
  CGameManager* gm = Gm();
  const int story = OutcomeStory(s_.contestKind, s_.playerLost != 0, gm->Block().State);
  // Without a contest to judge there is no story to tell: back to the town map.
  if (story == 0) {
    gm->RequestScene(3, 0);
    return;
  }
  gm->RequestScene(8, CGameManager::PackSceneArgument(0, 0, 0, story));
}

void CSyosenScene::Draw() {
  CGameManager* gm = Gm();
  sprite_->DrawSprite(&background_, Cell(0, 0, 1024, 768, 0, 0), true);
  sprite_->DrawSprite(&base_, Cell(kTitle, 212, 16));
  for (int side = 0; side < 2; ++side) {
    const float x = kSideX[side];
    const int column = side == 0 ? 0 : s_.contestKind;
    const bool won = side == 0 ? s_.playerLost == 0 : s_.playerLost != 0;
    sprite_->DrawSprite(&base_, Cell(kSidePanel, x + kPanelX, 100));
    sprite_->DrawSprite(&base_, Cell(kPlateX, static_cast<float>(kPlateY + kPlateH * column), kPlateW, kPlateH,
                                     x + kPlateLeft, 116));
    sprite_->DrawSprite(&base_, Cell(kTotalFrame, x + 170, 174));
    int32_t v = s_.shownTotals[side] < 0 ? 0 : s_.shownTotals[side];
    for (int j = 0; j < 7; ++j) {
      const int d = v % 10;
      v /= 10;
      sprite_->DrawSprite(&allParts_, Cell(static_cast<float>(kDigitW * d), 0, kDigitW, kDigitH,
                                           x + kDigitRight - kDigitStep * j, kDigitTop));
    }
    int row = s_.revealPhase <= 1 ? s_.revealPhase : 1;
    if (s_.revealPhase == 3) row = won ? 2 : 3;
    sprite_->DrawSprite(&chara_, Cell(static_cast<float>(kCharaW * column), static_cast<float>(kCharaH * row),
                                      kCharaW, kCharaH, x + kCharaLeft, 260));
  }
  if (s_.revealPhase > 1) {
    for (int side = 0; side < 2; ++side) {
      const bool won = side == 0 ? s_.playerLost == 0 : s_.playerLost != 0;
      const Cell4& c = won ? kWinStamp : kLoseStamp;
      // Pressed on the lower part of the character's card, like a seal, clear of the total and the face.
      SpriteRecord r = Cell(c, kSideX[side] + kStampX, kStampY);
      r.centreX = c.w / 2.0f;
      r.centreY = c.h / 2.0f;
      r.scaleX = r.scaleY = s_.stampScale;
      r.alpha = s_.stampAlpha;
      sprite_->DrawSprite(&allParts_, r);
    }
  }
  if (s_.frameCount > kInputFrame && s_.resultState == 2)
    sprite_->DrawSprite(&base_, Cell(kPrompt, 362, 700));
  gm->SetFadeLevel(gm->GetFadeLevel());
  gm->DrawFade();
}
