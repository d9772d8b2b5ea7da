// What every painter of the data kit shares: the source folder with its tables, the palette, a caption font
// per thread, and a deterministic random source per picture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Canvas.h"
#include "Table.h"
#include "TextPainter.h"

namespace datakit {

// A named colour scheme of data/palette.tsv.
struct Style {
  Rgba fill, fill2, border, text, outline;
};

class Kit {
 public:
  // Reads every table under dataDir once; later lookups never touch the disk, so painters may run on threads.
  explicit Kit(const std::string& dataDir);

  const std::string& DataDir() const { return dataDir_; }
  // A table by its path under data/ ("characters.tsv", "sheets/title.tsv"); throws when unknown.
  const Table& Tables(const std::string& name) const;
  // Every loaded table whose path starts with prefix, in name order.
  std::map<std::string, const Table*> TablesUnder(const std::string& prefix) const;
  // A palette colour ("sky_day") or a literal "#rrggbb" / "#rrggbbaa"; throws on an unknown name.
  Rgba Colour(const std::string& nameOrHex) const;
  const Style& GetStyle(const std::string& name) const;

  // The caption painter of the calling thread.
  static TextPainter& Text();

 private:
  std::string dataDir_;
  std::map<std::string, Table> tables_;
  std::map<std::string, Rgba> colours_;
  std::map<std::string, Style> styles_;
};

// A small deterministic generator (xorshift64*), seeded from a name so that every picture draws its own
// sequence whatever order the pictures are made in.
class Dice {
 public:
  explicit Dice(const std::string& seedName, uint64_t salt = 0);
  uint32_t Next();
  // Uniform in [lo, hi).
  float Range(float lo, float hi);
  int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }

 private:
  uint64_t state_;
};

}  // namespace datakit
