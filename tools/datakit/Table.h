// The kit's source tables: tab-separated text files under data/, '#' starts a comment line, blank lines are
// skipped. Every row remembers where it came from so a mistake in a table is reported with file and line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace datakit {

struct Row {
  std::string file;
  int line = 0;
  std::vector<std::string> cells;

  size_t Size() const { return cells.size(); }
  // The cell, or "" when the row is shorter.
  const std::string& Text(size_t i) const;
  // The cell as an integer; throws a runtime_error naming file and line when it is not one.
  int Int(size_t i) const;
  float Float(size_t i) const;
  [[noreturn]] void Fail(const std::string& what) const;
};

class Table {
 public:
  // Throws std::runtime_error when the file cannot be read.
  static Table Load(const std::string& path);
  const std::vector<Row>& Rows() const { return rows_; }
  // The first row whose first cell is key; throws when there is none.
  const Row& Find(const std::string& key) const;

 private:
  std::string path_;
  std::vector<Row> rows_;
};

// Caption text in tables uses "|" for a line break.
std::string Caption(const std::string& cell);

}  // namespace datakit
