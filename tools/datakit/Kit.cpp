// Loading the kit's tables and the palette.
#include "Kit.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace datakit {

namespace fs = std::filesystem;

namespace {

// Takes "#" plus six or eight hex digits and leaves out untouched on failure. The digit check must
// come before stoul, which would otherwise accept a sign or stop at the first bad character.
// "#ff800080" gives v = 0xff8000 and a = 128; without the last pair alpha is 255.
bool ParseHex(const std::string& s, Rgba& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  uint32_t v = uint32_t(std::stoul(s.substr(1, 6), nullptr, 16));
  uint8_t a = s.size() == 9 ? uint8_t(std::stoul(s.substr(7, 2), nullptr, 16)) : 255;
  out = Rgba::Hex(v, a);
  return true;
}

}  // namespace

Kit::Kit(const std::string& dataDir) : dataDir_(dataDir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dataDir))
    if (e.is_regular_file() && e.path().extension() == ".tsv") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  // Keys use forward slashes on every platform, so "sheets/title.tsv" can be looked up as written.
  for (const fs::path& p : files) tables_[fs::relative(p, dataDir).generic_string()] = Table::Load(p.string());

  for (const Row& r : Tables("palette.tsv").Rows()) {
    if (r.Text(0) == "colour") {
      Rgba c;
      if (!ParseHex(r.Text(2), c)) r.Fail("bad colour '" + r.Text(2) + "'");
      colours_[r.Text(1)] = c;
    }
  }
  // Styles need a second pass: Colour() looks in colours_, so a style row may name a colour listed
  // further down the file.
  for (const Row& r : Tables("palette.tsv").Rows()) {
    if (r.Text(0) == "style") {
      if (r.Size() < 7) r.Fail("a style needs fill, fill2, border, text and outline");
      styles_[r.Text(1)] = Style{Colour(r.Text(2)), Colour(r.Text(3)), Colour(r.Text(4)), Colour(r.Text(5)),
                                 Colour(r.Text(6))};
    }
  }
}

const Table& Kit::Tables(const std::string& name) const {
  auto it = tables_.find(name);
  if (it == tables_.end()) throw std::runtime_error("missing table data/" + name);
  return it->second;
}

std::map<std::string, const Table*> Kit::TablesUnder(const std::string& prefix) const {
  std::map<std::string, const Table*> out;
  // rfind with position 0 can match only at the start, which makes it a prefix test. The returned
  // pointers refer to this Kit's own tables and must not outlive it.
  for (const auto& [name, table] : tables_)
    if (name.rfind(prefix, 0) == 0) out[name] = &table;
  return out;
}

Rgba Kit::Colour(const std::string& nameOrHex) const {
  Rgba c;
  // Literals and "none" are settled before the palette, so a palette entry called "none" would not
  // be reached.
  if (ParseHex(nameOrHex, c)) return c;
  if (nameOrHex == "none") return Rgba{};
  auto it = colours_.find(nameOrHex);
  if (it == colours_.end()) throw std::runtime_error("unknown colour '" + nameOrHex + "' (data/palette.tsv)");
  return it->second;
}

const Style& Kit::GetStyle(const std::string& name) const {
  auto it = styles_.find(name);
  if (it == styles_.end()) throw std::runtime_error("unknown style '" + name + "' (data/palette.tsv)");
  return it->second;
}

TextPainter& Kit::Text() {
  // One painter per thread, so threads share no painter state and need no lock here.
  thread_local TextPainter painter;
  return painter;
}

Dice::Dice(const std::string& seedName, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a
  for (unsigned char c : seedName) h = (h ^ c) * 1099511628211ull;
  // A zero state would stay zero through every shift and xor, so it is replaced.
  state_ = h ? h : 0x9E3779B97F4A7C15ull;
}

uint32_t Dice::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return uint32_t((state_ * 2685821657736338717ull) >> 32);
}

float Dice::Range(float lo, float hi) { return lo + (hi - lo) * (Next() / 4294967296.0f); }

}  // namespace datakit
