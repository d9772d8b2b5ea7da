// Parts sheets painted from the layout tables in data/sheets/: every row names a cell of a sheet (x, y,
// width, height), what to paint there and its caption. The same table is the reference for where the game
// cuts each cell.
#pragma once

#include <map>
#include <string>

#include "Job.h"
#include "Kit.h"
#include "Table.h"

namespace datakit {

// One cell of a layout table after its repeat has been expanded.
struct Cell {
  Rect rect;
  std::string kind, style, text;
  std::map<std::string, std::string> extra;
  const Row* row = nullptr;
  float Number(const std::string& key, float fallback) const;
  bool Has(const std::string& key) const { return extra.count(key) != 0; }
};

struct SheetSpec {
  std::string path, group;
  int width = 0, height = 0;
  bool keyBlack = false;  // "keyblack" after the group: the game keys this sheet with pure black
  std::vector<Cell> cells;
  const Row* row = nullptr;
};

class SheetPainter {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  // Every sheet of every layout table (used by the tests to check the layouts against the sheet sizes).
  static std::vector<SheetSpec> ReadSheets(const Kit& kit);
  // Fails (naming the table row) when a cell leaves its sheet or overlaps another cell without "over".
  static void CheckLayout(const SheetSpec& sheet);
  static Canvas Paint(const Kit& kit, const SheetSpec& sheet);
  static void PaintCell(const Kit& kit, Canvas& canvas, const Cell& cell);
};

}  // namespace datakit
