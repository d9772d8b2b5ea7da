// The goods of the shop, painted from data/items.tsv: each item number has a name, a two-line description,
// a shape and two colours. The same table gives the wholesaler's name strips and descriptions, the goods
// pictures on the shelves, and the empty places where a good has sold out.
#pragma once

#include <string>

#include "Kit.h"

namespace datakit {

struct Good {
  int item = -1;
  std::string name, shape, description;
  Rgba colour, colour2;
};

class GoodsPainter {
 public:
  // The row of an item number (124-204); throws naming the item when the table has none.
  static Good Find(const Kit& kit, int item);
  // The good's picture filling the box (a square works best), on a transparent ground.
  static void Draw(const Kit& kit, Canvas& canvas, Rect box, int item);
  // The empty place of a good: the stand, basket or rack it sits on, with nothing on it.
  static void DrawEmpty(const Kit& kit, Canvas& canvas, Rect box, int item);
  // A shape by name at the given colours (also used for icons of the sale day and the quest office).
  static void DrawShape(Canvas& canvas, Rect box, const std::string& shape, Rgba colour, Rgba colour2);
};

}  // namespace datakit
