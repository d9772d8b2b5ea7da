// The wholesaler: a catalogue in three tabs (food, equipment, sundries) whose assortment grows with the shop
// level and changes with the season, at wholesale prices that follow the day's market event. Buying takes
// money and adds stock; leaving uses up one part of the day.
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

struct ShopState {
  int32_t shopState = 1;  // 1 fading in, 2 open, 0 fading out and leaving
  int32_t tab = 0;        // 0 food, 1 equipment, 2 sundries
  int32_t tabHover = -1;
  int32_t offer[12] = {};  // goods numbers k of the tab, -1 for empty entries; filled entries first
  int32_t offerCount = 0;
  int32_t row = -1;
  int32_t priceTable[3][32] = {};
  int32_t shownTable[3][32] = {};
  int32_t stockTable[3][32] = {};
  uint8_t quantityOpen = 0;
  int32_t quantity = 1;         // 1-99
  int32_t quantityButton = -1;  // 0 plus, 1 minus, 2 buy, -1 none
  int32_t plusHeld = 0, minusHeld = 0;
  int32_t plusFlash = 0, minusFlash = 0;
  uint8_t leaveAsk = 0;
  int32_t leaveChoice = -1;  // 0 yes, 1 no, -1 none
  int32_t inputLock = 0;
  int32_t highlight = 0;
  int32_t fade = 255;
};

class CShopScene : public CScene {
 public:
  explicit CShopScene(int32_t argument);
  ~CShopScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  // The offer of a tab for the running day and shop level.
  void BuildOffer(int tab);
  // Buys `quantity` of the selected good, or beeps when the money or the stock limit does not allow it.
  void Buy();

  ShopState& State() { return s_; }

  // The assortment of a tab: the goods numbers for a shop level and season, in display order; the count.
  static int Assortment(int tab, int level, int season, int32_t out[12]);
  static int SeasonOfDay(int day);
  // Truncated wholesale price: base price x 0.8 x the market event's factor for the tab.
  static int WholesalePrice(int basePrice, int tab, int marketEvent);
  // The item number of goods number k of a tab.
  static int ItemOf(int tab, int k) { return (tab == 0 ? 182 : tab == 1 ? 124 : 150) + k; }

  // The leave question (for tests and for on-screen buttons that stand for the cancel button).
  CLeaveQuestion& Leave() { return leave_; }

 private:
  void Catalogue();
  void QuantityBox();
  void RaiseBy(int n);
  bool CanRaise() const;
  int SelectedGood() const;  // goods number k of the selected row, or -1
  void DrawNumber(const TextureRecord& sheet, int value, int rightX, int y, int maxDigits, int minDigits,
                  int step, int digitRow);

  ShopState s_;
  CLeaveQuestion leave_;
  bool backClicked_ = false;  // the 戻る plate was clicked this frame: the cancel button
  bool leaving_ = false;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, parts_{}, allParts_{}, names_{}, descriptions_{}, goods_[6]{}, window_{},
      portrait_{}, icons_{}, returnTown_{};
  CSceneTextures textures_;  // releases the records above when the scene ends
};
