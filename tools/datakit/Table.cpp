// Reading the tab-separated source tables.
#include "Table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace datakit {

namespace {
// Loads tab-separated tables and gives typed access to their cells, with errors that name file and
// line. Text returns a reference, so a missing column needs this lasting empty string; Int and
// Float reject it.
const std::string kEmpty;
}

const std::string& Row::Text(size_t i) const { return i < cells.size() ? cells[i] : kEmpty; }

void Row::Fail(const std::string& what) const {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

int Row::Int(size_t i) const {
  const std::string& s = Text(i);
  try {
    size_t used = 0;
    // Base 0 also accepts prefixes: "0x10" is 16 and "010" is 8. The length check below rejects
    // "12px".
    int v = std::stoi(s, &used, 0);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  Fail("column " + std::to_string(i + 1) + " is not an integer: '" + s + "'");
}

float Row::Float(size_t i) const {
  const std::string& s = Text(i);
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  Fail("column " + std::to_string(i + 1) + " is not a number: '" + s + "'");
}

Table Table::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read table " + path);
  Table t;
  t.path_ = path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blanks are skipped, so reported lines match the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Row row;
    row.file = path;
    row.line = number;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.cells.push_back(cell);
    // getline yields no piece after a final tab, so the empty last cell is added here.
    if (!line.empty() && line.back() == '\t') row.cells.push_back("");
    t.rows_.push_back(row);
  }
  return t;
}

// The first match wins when keys repeat.
const Row& Table::Find(const std::string& key) const {
  for (const Row& r : rows_)
    if (!r.cells.empty() && r.cells[0] == key) return r;
  throw std::runtime_error(path_ + ": no row '" + key + "'");
}

std::string Caption(const std::string& cell) {
  std::string out = cell;
  for (char& c : out)
    if (c == '|') c = '\n';
  return out;
}

}  // namespace datakit
