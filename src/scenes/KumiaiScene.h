// The merchants' guild: ranks the player's shop against the fourteen rival shops by their sales over the last
// nine days, shows the terms of the running sales contest, and sells shop customisations for guild points.
// Leaving uses up one part of the day.
#pragma once

#include <cstdint>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/TextureLoader.h"
#include "scenes/ui/BackPlate.h"
#include "scenes/ui/LeaveQuestion.h"
#include "scenes/ui/SceneTextures.h"

class CSprite;

// The contest the board shows; board -1 when none is running.
struct ContestBoard {
  int32_t board = -1;
  int32_t quota = 0;
  int32_t figures[3] = {};
  int32_t grade = 0;
};

// The ranking as the guild lists it: the first ten shops in rank order and the player's shown rank.
struct GuildRanking {
  int32_t total[15] = {};  // nine-day totals by shop, as ranked
  int32_t order[15] = {};  // shops by place
  int32_t playerRank = 100;
};

struct KumiaiState {
  int32_t guildState = 1;   // 1 fading in, 2 open, 0 leaving
  int32_t guildPage = 0;    // 0 main menu, 1 ranking, 2 contest board, 3 customisation
  int32_t hover = 0;        // menu icon, ranking row or customisation item; -1 none
  int32_t detailShop = -1;  // shop on the detail card (16 the anonymous card), -1 closed
  uint8_t buyAsk = 0;
  int32_t price = 0;
  int32_t keyDelay = 0;
  int32_t menuDelay = 0;
  int32_t frames = 0;  // frames since the scene opened
  int32_t fade = 255;
};

class CKumiaiScene : public CScene {
 public:
  explicit CKumiaiScene(int32_t argument);
  ~CKumiaiScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  // The ranking of the running game for display.
  void ComputeRanking();
  // Price in guild points of the hovered customisation item, 0 when it is at its top level.
  int CustomPrice() const;

  KumiaiState& State() { return s_; }
  const GuildRanking& Listing() const { return ranking_; }
  const ContestBoard& Board() const { return board_; }
  CLeaveQuestion& Leave() { return leave_; }

  // Pure rules, for tests.
  static GuildRanking RankForDisplay(const int32_t* state);
  static int PriceOf(int item, int level);
  static ContestBoard BoardOf(const int32_t* state);
  // Whether the player has met a shop (the player and rivals 1 and 3 always).
  static bool Known(const int32_t* state, int shop);
  // The customisation item a direction key (2 up, 3 down, 4 left, 5 right) moves to from `item`.
  static int MoveItem(int item, int button);
  // Trend of a shop between the last two day changes: 0 up (better place), 1 down, 2 level.
  static int Trend(const int32_t* state, int shop);

 private:
  void MainMenu();
  void OpenPage(int page);
  void RankingPage();
  void CustomisationPage();
  void DrawNumber(const TextureRecord& sheet, int sx, int sy, int w, int h, int value, int rightX, int y,
                  int minDigits);

  KumiaiState s_;
  CLeaveQuestion leave_;
  bool backClicked_ = false;  // the 戻る plate was clicked this frame: the cancel button
  GuildRanking ranking_;
  ContestBoard board_;
  bool leaving_ = false;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, allParts_{}, icons_{}, rankingBase_{}, rankingMain_{}, faces_{}, detail_{},
      rivalCheck_{}, weeklyBase_{}, syosenBase_{}, customParts_{}, rivals_{}, returnTown_{};
  CSceneTextures textures_;  // releases the records above when the scene ends
};
