/*
 * Keeps the goods of the display places in the game state's shelf slots, draws them, and picks the
 * shop's model and texture files. CShelfDisplay copies the item ids into its own table in
 * Initialise, and its placements then change the table and the slots together. In each frame the
 * facing cell and the pending placement have to be set before Update, which turns the cell into a
 * place and writes the placement there. Draw takes the item from the table but the remaining count
 * from the slots. The refill functions work on the slots alone.
 */
#include "scenes/sale/ShopInterior.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/GameManager.h"
#include "gfx/CameraManager.h"
#include "gfx/SkinMesh.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/SkinModel.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/SaleScene.h"

namespace shop_interior {

namespace {

struct RoomFiles {
  const char* small;  // shop size 0
  const char* large;  // shop size 1-3
  bool skinned;
};
// Indexed by CSaleScene::Room, so the rows must keep the order of that enum. A model that ignores
// the shop size has the same file twice.
const RoomFiles kRoom[CSaleScene::kRoomCount] = {
    {"DATA/XFile/heya_01_02.xsy", "DATA/XFile/heya_01_03.xsy", true},           // shell
    {"DATA/XFile/heya_mado_02.xsy", "DATA/XFile/heya_mado.xsy", true},          // window
    {"DATA/XFile/heya_tana_01.xsy", "DATA/XFile/heya_tana_01.xsy", true},       // shelf 1
    {"DATA/XFile/heya_tana_02.xsy", "DATA/XFile/heya_tana_02.xsy", true},       // shelf 2
    {"DATA/XFile/heya_tana_03.xsy", "DATA/XFile/heya_tana_03.xsy", true},       // shelf 3
    {"DATA/XFile/heya_tana_04.xsy", "DATA/XFile/heya_tana_04.xsy", true},       // shelf 4
    {"DATA/XFile/heya_tana_05.xsy", "DATA/XFile/heya_tana_05.xsy", true},       // shelf 5
    {"DATA/XFile/heya_gaibu_01.xsy", "DATA/XFile/heya_gaibu_01.xsy", false},    // exterior
    {"DATA/XFile/heya_hikari_01.xsy", "DATA/XFile/heya_hikari_01.xsy", false},  // light
    {"DATA/XFile/heya_bk_01.xsy", "DATA/XFile/heya_bk_02.xsy", false},          // background
    {"DATA/XFile/heya_doa_01.xsy", "DATA/XFile/heya_doa_01.xsy", true},         // door
};

// Decor-chosen bases first (each in four variants), then the fixed props.
const char* const kDecorBases[7] = {"heya_kabe_01", "heya_kabe_02", "heya_tobira_01", "heya_yuka_01",
                                    "heya_yuka_02", "katen",        "item_tana_01"};
const char* const kPropBases[14] = {
    "heya_komono_01", "heya_taru", "hon_01",        "hon_02",   "hon_03",       "rezi_01",  "rezi_02",
    "tana_01",        "kobako_01", "takarabako_01", "tokei_01", "heya_mado_01", "kabin_01", "kami_01"};

struct PlaceRow {
  float x, z;
};
// Indexed by place number. Row 0 stands for no place, and PlacePosition falls back to it for a
// number out of range.
const PlaceRow kPlaces[21] = {
    {0, 0},         {-5.5f, 3.5f},  {-4.5f, 3.5f},  {-3.5f, 3.5f},  {-2.5f, 3.5f},  // left wall
    {2.5f, 3.5f},   {3.5f, 3.5f},   {4.5f, 3.5f},   {5.5f, 3.5f},                   // right wall
    {-0.5f, -0.5f}, {0.5f, -0.5f},                                                  // centre table, front row
    {-0.5f, -1.5f}, {0.5f, -1.5f},                                                  // centre table, back row
    {-5.5f, 0.5f},  {-5.5f, -0.5f}, {-5.5f, -1.5f}, {-5.5f, -2.5f},                 // side shelf
    {-1.5f, -4.5f}, {-0.5f, -4.5f}, {0.5f, -4.5f},  {1.5f, -4.5f},                  // front shelf
};

// A block that finds no match falls through to the next instead of returning 0, because the bands
// overlap in b. Cell (2, 9) enters the block for the front row of the centre table, matches
// neither range of a, and is then found as place 14 on the side shelf.
int PlaceNumberOfCell(int a, int b) {
  if (b <= 3) {
    if (a >= 2 && a <= 3) return 1;
    if (a >= 4 && a <= 5) return 2;
    if (a >= 6 && a <= 7) return 3;
    if (a >= 8 && a <= 9) return 4;
    if (a >= 17 && a <= 18) return 5;
    if (a >= 19 && a <= 20) return 6;
    if (a >= 21 && a <= 22) return 7;
    if (a >= 23 && a <= 24) return 8;
  }
  if (b >= 9 && b <= 10) {
    if (a >= 11 && a <= 12) return 9;
    if (a >= 13 && a <= 15) return 10;
  }
  if (b >= 11 && b <= 13) {
    if (a >= 11 && a <= 12) return 11;
    if (a >= 13 && a <= 15) return 12;
  }
  if (a >= 2 && a <= 3) {
    if (b >= 7 && b < 9) return 13;
    if (b >= 9 && b <= 10) return 14;
    if (b >= 11 && b <= 12) return 15;
    if (b >= 13 && b <= 15) return 16;
  }
  if (b >= 17 && b <= 18) {
    if (a >= 9 && a <= 10) return 17;
    if (a >= 11 && a <= 12) return 18;
    if (a >= 13 && a <= 14) return 19;
    if (a >= 15 && a <= 17) return 20;
  }
  return 0;
}

}  // namespace

// InteriorTextures::shell holds the handle of row i, not of slot i, so both arrays need the same
// length. Decor pages 0, 1 and 3 are used here; page 2 chooses the texture of the shelf models in
// ApplyInteriorTextures.
const MaterialTexture kShellMaterials[18] = {
    {0, "heya_kabe_01", 0}, {1, "heya_kabe_02", 0},    {4, "heya_tobira_01", 0},  {5, "heya_yuka_01", 1},
    {6, "heya_yuka_02", 1}, {12, "katen", 3},          {2, "heya_komono_01", -1}, {3, "heya_taru", -1},
    {7, "hon_01", -1},      {8, "hon_02", -1},         {9, "hon_03", -1},         {10, "rezi_02", -1},
    {15, "rezi_02", -1},    {14, "rezi_01", -1},       {11, "tana_01", -1},       {17, "tana_01", -1},
    {13, "kobako_01", -1},  {16, "takarabako_01", -1},
};
// The clock (slot 18) is set apart below so the table stays one entry per name and slot pair.
constexpr MaterialTexture kClockMaterial = {18, "tokei_01", -1};

const char* const kItemSheets[6] = {"DATA/Sprite/Weapon.pxa", "DATA/Sprite/Armor.pxa",
                                    "DATA/Sprite/Zakka1.pxa", "DATA/Sprite/Zakka2.pxa",
                                    "DATA/Sprite/Food1.pxa",  "DATA/Sprite/Food2.pxa"};
const char* const kEmptyItemSheets[6] = {"DATA/Sprite/Weaponm.pxa", "DATA/Sprite/Armorm.pxa",
                                         "DATA/Sprite/Zakka1m.pxa", "DATA/Sprite/Zakka2m.pxa",
                                         "DATA/Sprite/Food1m.pxa",  "DATA/Sprite/Food2m.pxa"};

// Has to match the GetTexture calls in CShelfDisplay::Initialise in files, order and last value,
// so that the sheets decoded ahead are the ones loaded next.
void SheetsAhead(std::vector<gfx::ImageRequest>& out) {
  for (int s = 0; s < 6; ++s) {
    out.push_back({kItemSheets[s], 0, 0, 0xFF00FF00u});
    out.push_back({kEmptyItemSheets[s], 0, 0, 0xFF00FF00u});
  }
}

const char* RoomFile(int room, int shopSize) {
  if (room < 0 || room >= CSaleScene::kRoomCount) return "";
  return shopSize == 0 ? kRoom[room].small : kRoom[room].large;
}

bool RoomIsSkinned(int room) { return room >= 0 && room < CSaleScene::kRoomCount && kRoom[room].skinned; }

bool ShelfDrawn(int shelf, int shopSize) {
  switch (shelf) {
    case 1:
    case 3:
      return true;
    case 2:
      return shopSize >= 1;
    case 4:
      return shopSize >= 2;
    case 5:
      return shopSize >= 3;
    default:
      return false;
  }
}

// Variant 0 of an ordinary base is the bare name, whereas katen is numbered from variant 0 on. So
// heya_yuka_01 with variant 2 at night gives heya_yuka_01_03_ni, and katen with variant 0 by day
// gives katen_01. Out of range, katen is clamped to the nearest variant and other bases use the
// bare name.
std::string TextureFile(const std::string& base, int variant, bool night) {
  std::string name = base;
  if (base == "katen") {
    const int v = variant < 0 ? 0 : (variant > 3 ? 3 : variant);
    name += "_0" + std::to_string(v + 1);
  } else if (variant >= 1 && variant <= 3) {
    name += "_0" + std::to_string(variant + 1);
  }
  if (night) name += "_ni";
  return "DATA/XFile/" + name + ".bxa";
}

// Builds the list on the first call and returns the same static array afterwards, so the caller
// must not free it. The size is 7 x 4 x 2 = 56 decor files plus 14 x 2 = 28 props; a new base
// changes both uses of 84.
const std::string* PreloadList(int& count) {
  static std::string list[84];
  static bool built = false;
  if (!built) {
    int n = 0;
    for (const char* base : kDecorBases) {
      for (int v = 0; v < 4; ++v) {
        list[n++] = TextureFile(base, v, false);
        list[n++] = TextureFile(base, v, true);
      }
    }
    for (const char* base : kPropBases) {
      list[n++] = TextureFile(base, 0, false);
      list[n++] = TextureFile(base, 0, true);
    }
    built = true;
  }
  count = 84;
  return list;
}

namespace {
platform::TextureHandle CachedTexture(const std::string& file) {
  CTextureCache* cache = CTextureCache::Instance();
  if (!cache) return 0;
  TextureRecord* r = cache->FindTexture(file);
  return r ? r->texture : 0;
}
int Variant(const int32_t decor[4], int page) {
  const int v = decor[page];
  return v < 0 || v > 3 ? 0 : v;
}
}  // namespace

void ApplyInteriorTextures(CSkinMesh* shell, CSkinMesh* const shelves[5], const int32_t decor[4], int timeOfDay,
                           InteriorTextures& found) {
  const bool night = timeOfDay == 2;
  // The flag found is set even if a lookup gave handle 0, so an absent texture is not asked for
  // again until the decoration or the night flag changes. The pictures therefore have to be in the
  // cache before the first call.
  if (!found.found || found.night != night || !std::equal(decor, decor + 4, found.decor)) {
    for (size_t i = 0; i < std::size(kShellMaterials); ++i) {
      const MaterialTexture& m = kShellMaterials[i];
      const int v = m.decorPage < 0 ? 0 : Variant(decor, m.decorPage);
      found.shell[i] = CachedTexture(TextureFile(m.base, v, night));
    }
    found.clock = CachedTexture(TextureFile(kClockMaterial.base, 0, night));
    found.shelf = CachedTexture(TextureFile("item_tana_01", Variant(decor, 2), night));
    std::copy(decor, decor + 4, found.decor);
    found.night = night;
    found.found = true;
  }
  // The handles go onto the meshes on each call, even when the lookup was skipped, so a mesh
  // passed for the first time gets its textures too.
  if (shell) {
    for (size_t i = 0; i < std::size(kShellMaterials); ++i) shell->SetMaterialTexture(kShellMaterials[i].slot, found.shell[i]);
    shell->SetMaterialTexture(kClockMaterial.slot, found.clock);
  }
  for (int i = 0; i < 5; ++i) {
    if (shelves[i]) shelves[i]->SetMaterialTexture(0, found.shelf);
  }
}

PlaceAt PlaceOfCell(int a, int b) {
  PlaceAt p;
  p.place = PlaceNumberOfCell(a, b);
  if (p.place > 0) {
    p.x = kPlaces[p.place].x;
    p.z = kPlaces[p.place].z;
  }
  return p;
}

void PlacePosition(int place, float& x, float& z) {
  if (place < 0 || place > 20) place = 0;
  x = kPlaces[place].x;
  z = kPlaces[place].z;
}

// Rewrites the whole record of a place. With remaining -1 the count equals the placed amount;
// otherwise it is set apart, so placed 5 with remaining 2 stores ShelfPlaced 5 and ShelfCount 2.
// The floor coordinate z goes into the slot called ShelfY.
void WritePlace(CGameManager& gm, int i, int item, float x, float z, int placed, int pricePercent, int cls,
                int remaining) {
  if (i < 0 || i >= sale::kPlaceCount) return;
  int32_t* st = gm.Block().State;
  st[slot::ShelfItem + i] = item;
  SetSlotFloat(st, slot::ShelfX(i), x);
  SetSlotFloat(st, slot::ShelfY(i), z);
  st[slot::ShelfCount + i] = placed;
  st[slot::ShelfPlaced + i] = placed;
  st[slot::ShelfPricePercent + i] = pricePercent;
  st[slot::ShelfClass + i] = cls;
  if (remaining != -1) st[slot::ShelfCount + i] = remaining;
}

void ClearPlaceCount(CGameManager& gm, int i) {
  if (i < 0 || i >= sale::kPlaceCount) return;
  gm.Slot(slot::ShelfCount + i) = 0;
}

// Fills a place up towards its ShelfPlaced amount with stock that no place shows yet, and returns
// the number added. With 10 in stock and two cleared places of the same item, each placed at 6,
// the first gets 6 and the second gets 10 - 6 = 4. The stock itself is not reduced.
int RefillPlace(CGameManager& gm, int i) {
  if (i < 0 || i >= sale::kPlaceCount) return 0;
  const int item = gm.Slot(slot::ShelfItem + i);
  const int room = gm.Slot(slot::ShelfPlaced + i) - gm.Slot(slot::ShelfCount + i);
  int free = gm.StockOf(item);
  for (int k = 0; k < sale::kPlaceCount; ++k) {
    if (gm.Slot(slot::ShelfItem + k) == item) free -= gm.Slot(slot::ShelfCount + k);
  }
  // A place never gives back units: with less stock than the places already show, nothing is added.
  if (free < 0) free = 0;
  int added = free >= room ? room : free;
  if (added < 0) added = 0;
  gm.Slot(slot::ShelfCount + i) += added;
  return added;
}

// Two passes are needed: RefillPlace subtracts the counts of all places, so an old count at a
// later place would take units from an earlier one. When stock is short, lower place numbers are
// served first.
void RefillAllPlaces(CGameManager& gm) {
  for (int i = 0; i < sale::kPlaceCount; ++i) ClearPlaceCount(gm, i);
  for (int i = 0; i < sale::kPlaceCount; ++i) RefillPlace(gm, i);
}

// The sheets are filled column by column, four cells down. Item 145 falls in the second range with
// k = 5, so it is on sheet 1 at column 5 / 4 = 1 and row 5 % 4 = 1, which is (256, 256). For an
// unknown id the outputs stay untouched.
bool ItemCell(int item, int& sheet, float& srcX, float& srcY) {
  constexpr int kFirst[6] = {124, 140, 150, 166, 182, 197};
  constexpr int kLast[6] = {139, 149, 165, 181, 196, 204};
  for (int s = 0; s < 6; ++s) {
    if (item >= kFirst[s] && item <= kLast[s]) {
      const int k = item - kFirst[s];
      sheet = s;
      srcX = 256.0f * (k / 4);
      srcY = 256.0f * (k % 4);
      return true;
    }
  }
  return false;
}

}  // namespace shop_interior

CShelfDisplay::CShelfDisplay() = default;
CShelfDisplay::~CShelfDisplay() = default;

void CShelfDisplay::Initialise(bool loadResources) {
  CGameManager& gm = *CGameManager::Instance();
  resources_ = loadResources;
  if (loadResources) {
    cursor_ = std::make_unique<CSkinModel>();
    cursor_->SetMesh("DATA/XFile/kasoru_01.xsy");
    if (cursor_->Animator()) cursor_->Animator()->SetPeriod(0, 1.0f / 3);
    if (CTextureCache* cache = CTextureCache::Instance()) {
      std::vector<gfx::ImageRequest> ahead;
      shop_interior::SheetsAhead(ahead);
      cache->Expect(ahead);  // decoded on worker threads while the first ones are loaded
      for (int s = 0; s < 6; ++s) {
        cache->GetTexture(shop_interior::kItemSheets[s], 0xFF00FF00u);
        cache->GetTexture(shop_interior::kEmptyItemSheets[s], 0xFF00FF00u);
        sheets_[s].SetTexture(shop_interior::kItemSheets[s]);
        emptySheets_[s].SetTexture(shop_interior::kEmptyItemSheets[s]);
      }
    }
  }
  cursorPose_.scale = {10, 10, 10};
  cursorPose_.alpha = 255;
  int32_t* st = gm.Block().State;
  for (int i = 0; i < sale::kPlaceCount; ++i) {
    displayTable_[i] = st[slot::ShelfItem + i];
    if (displayTable_[i] == 0) {
      shop_interior::WritePlace(gm, i, 0, 0, 0, 0, 0, 0, -1);
    } else {
      // Passing ShelfCount as remaining keeps a partly sold place as it was; -1 here would raise
      // it to the placed amount without regard to the stock.
      shop_interior::WritePlace(gm, i, st[slot::ShelfItem + i], SlotFloat(st, slot::ShelfX(i)),
                                SlotFloat(st, slot::ShelfY(i)), st[slot::ShelfPlaced + i],
                                st[slot::ShelfPricePercent + i], st[slot::ShelfClass + i],
                                st[slot::ShelfCount + i]);
    }
  }
  placement_ = sale::PendingPlacement{};
  currentPlace_ = 0;
}

void CShelfDisplay::Update() {
  CGameManager& gm = *CGameManager::Instance();
  // This test must come before PlaceOfCell, where b = 0 would pass the b <= 3 check and could
  // match a wall place. The cursor keeps its last coordinates, which Draw ignores at place 0.
  if (facingA_ == 0 || facingB_ == 0) {
    currentPlace_ = 0;
  } else {
    const shop_interior::PlaceAt at = shop_interior::PlaceOfCell(facingA_, facingB_);
    currentPlace_ = at.place;
    cursorX_ = at.x;
    cursorZ_ = at.z;
  }
  // Handled after the place is worked out, so the goods land on the place faced in this frame.
  // Item -1 takes goods away, a positive item puts them there, and 0 changes nothing.
  if (placement_.pending) {
    if (placement_.item == -1) {
      if (displayTable_[currentPlace_] != 0) gm.RestartSound("ItemOff");
      displayTable_[currentPlace_] = 0;
      shop_interior::WritePlace(gm, currentPlace_, 0, cursorX_, cursorZ_, 0, 0, 0, -1);
    } else if (placement_.item > 0) {
      displayTable_[currentPlace_] = placement_.item;
      shop_interior::WritePlace(gm, currentPlace_, placement_.item, cursorX_, cursorZ_, placement_.quantity,
                                placement_.pricePercent, placement_.category, -1);
    }
    // Clearing the request makes it act once; left pending, it would set the count back to the
    // full quantity on the next Update.
    placement_ = sale::PendingPlacement{};
  }
}

void CShelfDisplay::Draw() {
  if (!resources_) return;
  CGameManager& gm = *CGameManager::Instance();
  if (currentPlace_ > 0 && cursor_) {
    cursorPose_.position = {cursorX_, 0, cursorZ_};
    cursor_->Draw(cursorPose_);
  }
  // Every place's goods face the camera the same way: its orientation is worked out once for all of them.
  platform::Mat4 orientation = platform::Mat4::Identity();
  bool oriented = false;
  for (int i = 1; i < sale::kPlaceCount; ++i) {
    int sheet = 0;
    float sx = 0, sy = 0;
    if (displayTable_[i] == 0 || !shop_interior::ItemCell(displayTable_[i], sheet, sx, sy)) continue;
    float x = 0, z = 0;
    shop_interior::PlacePosition(i, x, z);
    BillboardPlacement b;
    b.x = x;
    b.y = 1.1f;
    b.z = z;
    b.u = sx;
    b.v = sy;
    b.width = 256;
    b.height = 256;
    // Marked as done even without a camera, in which case all places use the identity orientation.
    if (!oriented) {
      if (CCameraManager* cameras = CCameraManager::Instance()) {
        if (CCamera* camera = cameras->Camera(0)) orientation = camera->BillboardOrientation();
      }
      oriented = true;
    }
    // A place that has run out keeps its item and is drawn from the same cell of the other set of
    // sheets, so both sets must share one layout.
    b.orientation = orientation;
    (gm.Slot(slot::ShelfCount + i) > 0 ? sheets_[sheet] : emptySheets_[sheet]).Draw(b);
  }
}
