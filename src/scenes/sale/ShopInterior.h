// The shop as a place: the room model files by shop size, the interior textures the decor and the time of day
// choose for the room shell's material slots, the display places with their positions and grid cells, the
// game-state operations on the places, and CShelfDisplay, which shows the goods on the places, marks the
// place in front of the shopkeeper and writes placements into the game state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Billboard.h"
#include "gfx/ModelPose.h"
#include "scenes/sale/SaleManager.h"

class CGameManager;
class CSkinModel;
class CSkinMesh;

namespace shop_interior {

// The room model files of a shop size (0-3), by the scene's room slots (CSaleScene::Room).
const char* RoomFile(int room, int shopSize);
bool RoomIsSkinned(int room);
// Whether a shelf model (1-5) stands in a shop of this size.
bool ShelfDrawn(int shelf, int shopSize);

// The file of an interior texture: variant v (0-3) of a base name ("katen" counts 01-04), "_ni" before the
// extension at night.
std::string TextureFile(const std::string& base, int variant, bool night);
// Every interior and prop texture the scene preloads (56 + 28 names); `count` gets the number.
const std::string* PreloadList(int& count);

struct MaterialTexture {
  int slot;
  const char* base;
  int decorPage;  // -1 fixed
};
extern const MaterialTexture kShellMaterials[18];
// The interior textures found for one decoration and time of day. The room's pictures are loaded when the
// sale scene is built and stay until it is destroyed, so the scene keeps what was found and looks the
// textures up again only when the decoration or the time of day changes.
struct InteriorTextures {
  bool found = false;
  int32_t decor[4] = {};
  bool night = false;
  platform::TextureHandle shell[18] = {}, clock = 0, shelf = 0;
};
// Puts the textures of the decor choices and the time of day on the room shell and the shelf models.
void ApplyInteriorTextures(CSkinMesh* shell, CSkinMesh* const shelves[5], const int32_t decor[4], int timeOfDay,
                           InteriorTextures& found);

// A display place and where its goods stand: place 0 for a cell in no row.
struct PlaceAt {
  int place = 0;
  float x = 0, z = 0;
};
PlaceAt PlaceOfCell(int a, int b);
// The display position of a place 1-20.
void PlacePosition(int place, float& x, float& z);

// The game-state operations on display places (i 0-20; others change nothing).
void WritePlace(CGameManager& gm, int i, int item, float x, float z, int placed, int pricePercent, int cls,
                int remaining);
void ClearPlaceCount(CGameManager& gm, int i);
int RefillPlace(CGameManager& gm, int i);
// The refill at the start of every sale scene: all counts cleared, then each place refilled in order.
void RefillAllPlaces(CGameManager& gm);

// The item sheet (0-5) and cell of an item id 124-204; false for other ids.
bool ItemCell(int item, int& sheet, float& srcX, float& srcY);
extern const char* const kItemSheets[6];
extern const char* const kEmptyItemSheets[6];
// The goods' sheets in the order the shelves load them, for decoding ahead.
void SheetsAhead(std::vector<gfx::ImageRequest>& out);

}  // namespace shop_interior

class CShelfDisplay {
 public:
  CShelfDisplay();
  ~CShelfDisplay();

  // Loads the cursor and the sheets (unless `loadResources` is false), copies the places from the game state
  // and writes each back: an empty place is written with everything 0.
  void Initialise(bool loadResources = true);
  // The facing cell (a, b), (0, 0) for none, and the pending placement (pending 0 for none).
  void SetFacingCell(int a, int b) {
    facingA_ = a;
    facingB_ = b;
  }
  void SetPlacement(const sale::PendingPlacement& p) { placement_ = p; }
  void Update();
  void Draw();

  int CurrentPlace() const { return currentPlace_; }
  int DisplayItem(int place) const {
    return place >= 0 && place < sale::kPlaceCount ? displayTable_[place] : 0;
  }
  float CursorX() const { return cursorX_; }
  float CursorZ() const { return cursorZ_; }

 private:
  int32_t displayTable_[sale::kPlaceCount] = {};
  int32_t currentPlace_ = 0;
  int32_t facingA_ = 0, facingB_ = 0;
  float cursorX_ = 0, cursorZ_ = 0;
  sale::PendingPlacement placement_;
  std::unique_ptr<CSkinModel> cursor_;
  ModelPose cursorPose_;
  CBillboard sheets_[6], emptySheets_[6];
  bool resources_ = false;
};
