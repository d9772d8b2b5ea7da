#include "scenes/WeatherReportScene.h"

#include "game/GameManager.h"
#include "scenes/ui/LeaveQuestion.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;

// Panel pieces of DATA/Sprite/Weatherparts.pxa (sheet x, y, width, height, screen x, y), as the data kit lays
// them out (data/sheets/weather.tsv): the title plate and the observatory's board.
struct Piece {
  int sx, sy, w, h, x, y;
};
constexpr Piece kTitle = {0, 0, 480, 80, 272, 4};
constexpr Piece kBoard = {600, 0, 400, 140, 612, 492};
constexpr int kNewsTop = 144, kNewsStep = 80, kNewsWidth = 560, kNewsHeight = 80, kNewsX = 223, kNewsY = 652;

struct CardSheet {
  const char* file;
  int width, height, cellW, cellH, x, y;
};
constexpr CardSheet kCards[3] = {
    {"DATA/Sprite/WeatherCard1.pxa", 1500, 2000, 300, 500, 317, 87},  // tomorrow, large
    {"DATA/Sprite/WeatherCard2.pxa", 1120, 1504, 224, 376, 220, 165},
    {"DATA/Sprite/WeatherCard3.pxa", 750, 1000, 150, 250, 506, 227},
};

struct NewsDays {
  int first, last, event;
  bool needsNormalDifficulty;
};
// The event announced is the one that starts three days later.
constexpr NewsDays kNews[] = {
    {10, 12, 1, false}, {67, 69, 1, false}, {57, 59, 2, false}, {17, 19, 3, false},
    {47, 49, 3, false}, {38, 40, 4, true},  {21, 23, 5, false}, {76, 78, 5, false},
    {42, 44, 6, false}, {28, 30, 7, false}, {89, 91, 7, false}, {63, 65, 8, true},
};

}  // namespace

CWeatherReportScene::CWeatherReportScene(int32_t /*argument*/) { Construct(); }

CWeatherReportScene::~CWeatherReportScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(parts_);
  for (TextureRecord& t : cards_) CSprite::ReleaseTexture(t);
}

void CWeatherReportScene::LoadScene() {
  sprite_ = std::make_unique<CSprite>();
  sprite_->LoadTexture("DATA/Sprite/tb_map_10.pxa", 1024, 768, background_, kKey);
  sprite_->LoadTexture("DATA/Sprite/Weatherparts.pxa", 1024, 1024, parts_, kKey);
  for (int i = 0; i < 3; ++i) {
    sprite_->LoadTexture(kCards[i].file, kCards[i].width, kCards[i].height, cards_[i], kKey);
  }
  s_ = WeatherReportState{};
  s_.newsEvent = NewsEvent();
}

int CWeatherReportScene::NewsEvent() {
  CGameManager* gm = CGameManager::Instance();
  return NewsEventOfDay(gm->Slot(slot::DayCount), gm->Slot(slot::Difficulty));
}

int CWeatherReportScene::NewsEventOfDay(int day, int32_t difficulty) {
  for (const NewsDays& e : kNews) {
    if (day < e.first || day > e.last) continue;
    if (e.needsNormalDifficulty && difficulty == -1) return 0;
    return e.event;
  }
  return 0;
}

void CWeatherReportScene::CardCell(int frame, int weather, int& column, int& row) {
  column = frame % 5;
  row = frame <= 4 ? 0 : weather + 1;
}

void CWeatherReportScene::Action() {
  CGameManager* gm = CGameManager::Instance();
  // The music the previous scene left on "BGM" keeps looping.
  music_.KeepMusicLooping();
  if (s_.reportState == 1) {
    s_.reportAlpha -= 3;
    if (s_.reportAlpha < 5) {
      s_.reportAlpha = 0;
      s_.reportState = 2;
    }
  } else if (s_.reportState == 2) {
    s_.reportFrames += 1;
    constexpr int kStart[3] = {20, 40, 60};
    for (int i = 0; i < 3; ++i) {
      if (s_.reportFrames > kStart[i] && s_.reportFrames % 4 == 0 && s_.cardFrame[i] < 8)
        s_.cardFrame[i] += 1;
    }
    if (s_.reportFrames > 150 && (gm->IsButtonPressed(0) || gm->IsMouseClicked(0))) s_.reportState = 0;
  } else {
    s_.reportAlpha += 2;
    if (s_.reportAlpha > 255) Leave();
  }
  EndAction();
}

void CWeatherReportScene::Leave() {
  CGameManager* gm = CGameManager::Instance();
  gm->SetForecastDaysLeft(3);
  // A part of the day passes as when leaving any town place; watching at night ends the day.
  CLeaveQuestion::LeaveToTown();
}

void CWeatherReportScene::Draw() {
  CGameManager* gm = CGameManager::Instance();
  sprite_->DrawSprite(&background_, SpriteCell(0, 0, 1024, 768, 0, 0), true);
  sprite_->DrawSprite(&parts_, SpriteCell(kTitle.sx, kTitle.sy, kTitle.w, kTitle.h, kTitle.x, kTitle.y), true);
  // Back to front, so tomorrow's large card lies on top of the two smaller ones.
  for (int i = 2; i >= 0; --i) {
    const CardSheet& c = kCards[i];
    int column = 0, row = 0;
    CardCell(s_.cardFrame[i], gm->Slot(slot::WeatherAhead + i), column, row);
    sprite_->DrawSprite(&cards_[i], SpriteCell(column * c.cellW, row * c.cellH, c.cellW, c.cellH, c.x, c.y), true);
  }
  sprite_->DrawSprite(&parts_, SpriteCell(kBoard.sx, kBoard.sy, kBoard.w, kBoard.h, kBoard.x, kBoard.y), true);
  sprite_->DrawSprite(
      &parts_, SpriteCell(0, kNewsTop + kNewsStep * s_.newsEvent, kNewsWidth, kNewsHeight, kNewsX, kNewsY), true);
  gm->SetFadeLevel(s_.reportAlpha);
  gm->DrawFade();
}
