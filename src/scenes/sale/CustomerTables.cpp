/*
 * Answers lookups in the fixed customer data. Likings are written as short item ranges per
 * customer type and spread on first use into a table with one row per type and one column per
 * item, from which a lookup reads a single cell. The item modifiers and the type values are plain
 * switches that keep no state. A customer type without an entry of its own falls back to the last
 * liking row and to the default model and budget.
 */
#include "scenes/sale/CustomerTables.h"

#include <array>

namespace customer {
namespace {

// Both ends are included, so first equals last for a single item.
struct Range {
  int16_t first, last;
  int8_t liking;
};

// Each row lists its +2, +1, -1 and -2 ranges; everything else is 0.
struct Row {
  // Only the first `count` ranges are filled. The rest are zero and must not be read, since their
  // item 0 would land before the first column of the table.
  int type;
  std::array<Range, 40> ranges;
  int count;
};

// The count comes from the number of arguments, so it cannot drift from the list. A row of more
// than 40 ranges does not compile.
template <class... R>
constexpr Row MakeRow(int type, R... r) {
  Row row{type, {Range{r.first, r.last, r.liking}...}, int(sizeof...(R))};
  return row;
}

// With one argument the range covers that item alone: P2(153) is 153 to 153, P2(190, 196) is seven
// items.
constexpr Range P2(int a, int b = -1) { return {int16_t(a), int16_t(b < 0 ? a : b), 2}; }
constexpr Range P1(int a, int b = -1) { return {int16_t(a), int16_t(b < 0 ? a : b), 1}; }
constexpr Range M1(int a, int b = -1) { return {int16_t(a), int16_t(b < 0 ? a : b), -1}; }
constexpr Range M2(int a, int b = -1) { return {int16_t(a), int16_t(b < 0 ? a : b), -2}; }

// Types 0-9, 11, 12, 13; type -1 is the row of 14 and every type not listed.
const Row kRows[] = {
    MakeRow(0, P2(190, 196), P1(151), P1(153), P1(157, 164), P1(182), P1(186, 187), P1(202, 204),
            M1(140, 149), M1(152), M1(172), M1(198), M2(124, 139), M2(166, 171), M2(179, 181), M2(197)),
    MakeRow(1, P2(163, 164), P2(173, 178), P2(189), P2(196), P1(161, 162), P1(180), P1(188), P1(195),
            P1(202, 204), M1(124, 152), M1(171, 172), M1(182, 183), M1(190, 191), M2(166, 170), M2(197, 198)),
    MakeRow(2, P2(124, 125), P2(127, 129), P2(153), P2(156), P2(159), P2(163), P2(172), P2(184), P2(186),
            P2(189, 196), P1(126), P1(130, 149), P1(152), P1(155), P1(168), P1(170), P1(173, 174),
            P1(177, 178), P1(182), P1(185), P1(187, 188), P1(199, 200), P1(203, 204), M1(150, 151), M1(154),
            M1(157, 158), M1(160, 161), M1(165, 167), M1(169), M1(171), M1(175), M1(179, 181), M1(183),
            M1(201, 202), M2(162), M2(164), M2(176), M2(197, 198)),
    MakeRow(3, P2(124, 125), P2(127, 129), P2(153), P2(156), P2(159), P2(163), P2(172), P2(184), P2(186),
            P2(189, 196), P1(126), P1(130, 149), P1(152), P1(155), P1(168), P1(170), P1(173, 174),
            P1(177, 178), P1(182), P1(185), P1(187, 188), P1(199, 200), P1(203, 204), M1(151), M1(154),
            M1(157, 158), M1(160, 161), M1(166, 167), M1(169), M1(171), M1(175), M1(180), M1(183),
            M1(201, 202), M2(162), M2(164), M2(176), M2(197, 198)),
    MakeRow(4, P2(124, 125), P2(127, 129), P2(153), P2(156), P2(163), P2(172), P2(184), P2(186), P2(189, 196),
            P1(126), P1(130, 149), P1(152), P1(155), P1(168), P1(170), P1(173, 174), P1(177, 178), P1(182),
            P1(185), P1(187, 188), P1(199, 200), P1(203, 204), M1(151), M1(160, 161), M1(166, 167), M1(169),
            M1(171), M1(175), M1(180), M1(201), M2(162), M2(164), M2(176), M2(197, 198)),
    MakeRow(5, P2(153), P2(163), P2(189, 196), P1(126), P1(135), P1(138), P1(145), P1(149), P1(173, 174),
            P1(177, 178), P1(185), P1(187, 188), P1(199, 200), P1(203, 204), M1(166, 167), M1(169), M1(171),
            M1(180), M1(201), M2(197, 198)),
    MakeRow(6, P2(135, 139), P2(145, 149), P1(152), P1(154), P1(157, 158), P1(161, 162), P1(166, 172),
            P1(180), P1(189), P1(195), P1(198), P1(201, 202), M2(124, 134), M2(140, 144), M2(153), M2(155),
            M2(185), M2(187, 188), M2(197), M2(199, 200), M2(203, 204)),
    MakeRow(7, P2(157, 158), P1(150, 151), P1(155), P1(160), P1(173, 178), P1(182, 184), P1(190, 195),
            P1(202, 204), M1(124, 134), M1(140, 144), M1(169, 172), M1(185), M1(187, 188), M1(199, 201),
            M2(152), M2(165, 168), M2(179, 181), M2(197)),
    MakeRow(8, P2(161, 162), P2(164, 165), P2(179, 181), P1(124, 134), P1(140, 144), P1(163), P1(175, 178),
            M1(135, 139), M1(145, 149), M1(190, 195), M2(150, 156), M2(166, 170)),
    MakeRow(9, P2(135), P2(145), P2(155), P2(182, 183), P2(190), P1(136), P1(146), P1(150), P1(152),
            M1(137, 138), M1(147, 148), M1(186, 189), M1(195, 196), M1(199, 202), M1(204), M2(124, 134),
            M2(139, 144), M2(149), M2(157, 181), M2(197, 198)),
    MakeRow(11, P2(190), P2(192, 194), P1(153, 154), P1(157, 158), P1(166, 167), P1(191), P1(195, 196),
            M1(124, 126), M1(130, 131), M1(135, 136), M1(140, 142), M1(145, 147), M1(150), M1(152), M1(156),
            M1(159), M1(163), M1(169), M1(171, 174), M1(177, 178), M2(127, 129), M2(132, 134), M2(137, 139),
            M2(143, 144), M2(148, 149), M2(161, 162), M2(164, 165), M2(175, 176), M2(179, 181)),
    MakeRow(12, P1(124), P1(126, 149), M1(151, 153), M1(155), M1(157, 158), M1(160), M1(173, 178),
            M1(182, 184), M1(186), M1(189, 196), M1(202, 204), M2(197)),
    MakeRow(13, P2(169), P2(171), P2(184), P2(186), P2(198), P1(150, 151), P1(155, 156), P1(158, 159),
            P1(172), P1(189), P1(195), P1(202), M1(124, 134), M1(140, 144), M1(153, 154), M1(157),
            M1(160, 168), M1(173, 181), M1(190, 194), M1(196)),
    MakeRow(-1, P2(182, 183), P2(185, 189), P1(125), P1(150), P1(154), P1(157), P1(160, 164), P1(173, 178),
            P1(184), P1(190, 196), P1(198, 204), M1(124), M1(126, 149), M1(166, 169), M1(197), M2(179, 181)),
};
// Counts the fallback row too, which has to stay last because RowOf() returns the final index when
// nothing matches.
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

// The 81 columns stand for items 124 to 204, so item 190 is column 66. Cells start at 0, which is
// the liking of an item that no range names. Should two ranges of a row overlap, the later one
// wins, as it is written over the earlier.
struct Table {
  int8_t liking[kRowCount][81] = {};
  Table() {
    for (int r = 0; r < kRowCount; ++r) {
      for (int i = 0; i < kRows[r].count; ++i) {
        const Range& g = kRows[r].ranges[i];
        for (int item = g.first; item <= g.last; ++item) liking[r][item - 124] = g.liking;
      }
    }
  }
};

// Built on the first call and kept for the rest of the run; later calls only return it.
const Table& LikingTable() {
  static const Table table;
  return table;
}

// The index is not the type: there is no type 10, so type 11 has row 10 and type 13 row 12. The
// last row is left out of the search, so type 14 and unknown types reach it by falling through.
int RowOf(int visitorType) {
  for (int r = 0; r < kRowCount - 1; ++r) {
    if (kRows[r].type == visitorType) return r;
  }
  return kRowCount - 1;
}

}  // namespace

// The range test also guards the column index. For type 0 and item 151 the lookup reads row 0,
// column 27, and gives 1. The tutorial type has to be caught here, as it would otherwise get the
// likings of the fallback row.
int Liking(int visitorType, int item) {
  if (visitorType == kTutorialType || item < 124 || item > 204) return 0;
  return LikingTable().liking[RowOf(visitorType)][item - 124];
}

// The values run from 15 down to -40. An id without a case, such as 125, changes nothing, so a new
// item is neutral until it is listed.
int ItemModifier(int item) {
  switch (item) {
    case 124:
    case 130:
    case 135:
    case 140:
    case 145:
    case 150:
    case 151:
      return 10;
    case 131:
    case 136:
    case 141:
    case 146:
    case 184:
    case 185:
    case 186:
    case 192:
    case 193:
    case 198:
      return 5;
    case 182:
    case 183:
    case 190:
      return 15;
    case 127:
    case 128:
    case 132:
    case 133:
    case 137:
    case 138:
    case 142:
    case 143:
    case 147:
    case 148:
      return -10;
    case 129:
    case 134:
    case 139:
    case 144:
    case 149:
      return -20;
    case 160:
    case 161:
    case 162:
    case 174:
    case 175:
    case 179:
    case 189:
    case 195:
    case 196:
    case 202:
    case 203:
    case 204:
      return -25;
    case 176:
    case 177:
      return -35;
    case 164:
    case 165:
    case 178:
    case 180:
    case 181:
    case 197:
      return -40;
    default:
      return 0;
  }
}

// The caller makes the draw and passes it in, so this function never advances the random
// generator. A type that starts to use `draw` must also be added to TypeDraws(), which tells
// callers when one is needed.
TypeValues TypeOf(int visitorType, uint32_t draw) {
  switch (visitorType) {
    case 0:
      return {"DATA/XFile/sofi.xsy", 15000};
    case 1:
      return {"DATA/XFile/seri.xsy", 20000};
    case 2:
      return {"DATA/XFile/burijit.xsy", 15000};
    case 3:
      return {"DATA/XFile/tentyo.xsy", 17000};
    case 4:
      return {"DATA/XFile/tuba.xsy", 20000};
    case 5:
      return {"DATA/XFile/hina.xsy", 40000};
    case 6:
      return {"DATA/XFile/seru.xsy", 30000};
    case 7:
      return {"DATA/XFile/lose.xsy", 10000};
    case 8:
      return {"DATA/XFile/eri.xsy", 50000};
    case 9:
      return {"DATA/XFile/kuro.xsy", 2000};
    case 11:
      // Remainders 71 to 99 pass, so about 29 in 100 get the second figure with the larger budget.
      if (draw % 100 > 70) return {"DATA/XFile/mob_05.xsy", 6000};
      return {"DATA/XFile/mob.xsy", 850};
    case 12:
      // Even and odd draws split the two figures about evenly, and the budget goes with the
      // figure.
      if (draw % 2 == 0) return {"DATA/XFile/mob_02.xsy", 12500};
      return {"DATA/XFile/mob_06.xsy", 6000};
    case 13:
      return {"DATA/XFile/mob_03.xsy", 3000};
    // Shares its figure with type 0 but has the largest budget of the table.
    case kTutorialType:
      return {"DATA/XFile/sofi.xsy", 100000};
    default:
      // Reached by type 14 and by every number without a case, the same types that use the
      // fallback liking row.
      return {"DATA/XFile/mob_04.xsy", 4500};
  }
}

// Holds each file that TypeOf() can return, so a figure added there belongs here too for it to be
// preloaded. The order is not that of the types: tuba, type 4, stands before tentyo, type 3, so a
// type must not be used as an index.
const char* const kModelFiles[16] = {
    "DATA/XFile/sofi.xsy",   "DATA/XFile/seri.xsy",   "DATA/XFile/burijit.xsy", "DATA/XFile/tuba.xsy",
    "DATA/XFile/tentyo.xsy", "DATA/XFile/hina.xsy",   "DATA/XFile/seru.xsy",    "DATA/XFile/lose.xsy",
    "DATA/XFile/eri.xsy",    "DATA/XFile/kuro.xsy",   "DATA/XFile/mob.xsy",     "DATA/XFile/mob_02.xsy",
    "DATA/XFile/mob_03.xsy", "DATA/XFile/mob_04.xsy", "DATA/XFile/mob_05.xsy",  "DATA/XFile/mob_06.xsy",
};

}  // namespace customer
