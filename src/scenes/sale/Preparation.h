// The preparation phase of the sale day: the shopkeeper walking on the walk grid, and the menus that put
// goods on a display place (item list, price, quantity), clear a place, open the shop, close and leave, the
// item encyclopedia, the decor and the shop status. The logic runs on the sale manager's record with one
// frame of input captured from the game manager, so it can be driven without a device.
#pragma once

#include <cstdint>

#include "scenes/sale/SaleManager.h"

namespace preparation {

// One frame of input, as the game manager reports it.
struct PrepInput {
  bool down[9] = {};     // virtual buttons held: 0 confirm, 1 cancel, 2 up, 3 down, 4 left, 5 right, 8
  bool pressed[9] = {};  // went down this frame
  bool repeat[9] = {};   // held longer than 30 frames
  bool leftClick = false, rightClick = false, leftDown = false;
  int leftHeldFrames = 0;  // frames the left button has been held
  int wheel = 0;           // > 0 up, < 0 down
  int pointerX = 0, pointerY = 0;
  bool pointerMoved = false;
  float floorX = 0, floorZ = 0;  // floor point under the pointer
  int hoverPlace = -1;           // 0-19 the display place under the pointer, -1 none
};

// Reads this frame's input from the game manager (the pointer on the floor and the hovered place given).
PrepInput CaptureInput(float floorX, float floorZ, int hoverPlace);

// Catalogue-driven tables at creation: the three categories with their in-stock lists.
void BuildCategories(sale::SaleManagerState& s);
// The item id of a category's index.
int CategoryItem(int category, int index);
// The category of an item id (0 food kinds, 1 equipment, 2 sundries), -1 for others.
int CategoryOf(int item);
// Units of an item still free to place: stock at creation minus what the places show, plus what the
// selected place shows when it holds the same item.
int FreeUnits(const sale::SaleManagerState& s, int item);
// The price percent a market event gives a category (100 when it does not concern it).
int EventPricePercent(int category, int marketEvent);
// The default quantity: the largest n up to 99 with n <= free and n x unit size <= capacity, at least 1.
int DefaultQuantity(int freeUnits, int unitSize, int capacity);

// The approach point of a hover place (0-19).
void HoverApproach(int hover, float& x, float& z);

// One preparation frame: walking (menu state 0) or the running menu, then the selected-place flag.
void Update(CSaleManager& m, const PrepInput& in);
void Walk(CSaleManager& m, const PrepInput& in);
void ItemList(CSaleManager& m, const PrepInput& in);
void Price(CSaleManager& m, const PrepInput& in);
void Quantity(CSaleManager& m, const PrepInput& in);
void CloseAndLeave(CSaleManager& m, const PrepInput& in);
void ShopMenu(CSaleManager& m, const PrepInput& in);
void Encyclopedia(CSaleManager& m, const PrepInput& in);
void Decor(CSaleManager& m, const PrepInput& in);
void Status(CSaleManager& m, const PrepInput& in);

// Opening a menu: panel slide and alpha, entry offsets, cooldown 30.
void OpenMenu(sale::SaleManagerState& s, int menu);

}  // namespace preparation
