/*
 * Computes a 64-bit checksum of a file's bytes and looks it up, paired with the size, in a sorted
 * list. Read and Add must both keep that order, because Decodes uses a binary search. Slot holds
 * the one list shared by the whole process.
 */
#include "gfx/ImageSums.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace gfx {
namespace {
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;

inline uint64_t Rotate(uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }
inline uint64_t Mix(uint64_t lane, uint64_t word) { return Rotate(lane + word * kPrime2, 31) * kPrime1; }
// memcpy allows any alignment; the word is in the host's byte order, so the sums depend on it too.
inline uint64_t Word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
}  // namespace

uint64_t ImageSum(const uint8_t* bytes, std::size_t size) {
  // Four independent lanes over 32-byte blocks, then the tail word by word and byte by byte.
  uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  std::size_t at = 0;
  // Of 45 bytes, 32 go through the lanes, 8 as one word and 5 singly.
  for (; at + 32 <= size; at += 32) {
    for (int i = 0; i < 4; ++i) lane[i] = Mix(lane[i], Word(bytes + at + 8 * i));
  }
  uint64_t h = Rotate(lane[0], 1) + Rotate(lane[1], 7) + Rotate(lane[2], 12) + Rotate(lane[3], 18);
  for (int i = 0; i < 4; ++i) h = (h ^ Mix(0, lane[i])) * kPrime1 + kPrime2;
  h += uint64_t(size);
  for (; at + 8 <= size; at += 8) h = Rotate(h ^ Mix(0, Word(bytes + at)), 27) * kPrime1 + kPrime2;
  for (; at < size; ++at) h = Rotate(h ^ (bytes[at] * kPrime1), 11) * kPrime2;
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime1;
  h ^= h >> 32;
  return h;
}

std::string ImageSums::Line(const std::vector<uint8_t>& bytes, const std::string& path) {
  char head[48];
  // At most 16 + 1 + 20 + 1 characters and the terminator, 39 in all, so head is large enough.
  std::snprintf(head, sizeof head, "%016" PRIx64 " %zu ", ImageSum(bytes.data(), bytes.size()), bytes.size());
  return head + path;
}

bool ImageSums::Read(const std::string& file) {
  std::ifstream in(file);
  if (!in) return false;
  // Cleared only once the file is open, so a failed Read keeps the earlier list.
  known_.clear();
  std::string line;
  while (std::getline(in, line)) {
    Known k{};
    unsigned long long size = 0;
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %llu", &k.sum, &size) != 2) continue;
    k.size = size;
    known_.push_back(k);
  }
  std::sort(known_.begin(), known_.end());
  return true;
}

bool ImageSums::Decodes(const std::vector<uint8_t>& bytes) const {
  if (known_.empty()) return false;
  const Known k{ImageSum(bytes.data(), bytes.size()), bytes.size()};
  return std::binary_search(known_.begin(), known_.end(), k);
}

void ImageSums::Add(const std::vector<uint8_t>& bytes) {
  const Known k{ImageSum(bytes.data(), bytes.size()), bytes.size()};
  // An equal entry is inserted again, so Count grows with each Add.
  known_.insert(std::upper_bound(known_.begin(), known_.end(), k), k);
}

ImageSums& ImageSums::Slot(bool read) {
  static ImageSums list;
  static bool done = false;
  if (read && !done) list.Read(kFile);
  // Set even without a read, so a list put in by SetShipped before the first Shipped is not
  // replaced by the file.
  done = true;
  return list;
}

const ImageSums& ImageSums::Shipped() { return Slot(true); }

void ImageSums::SetShipped(ImageSums list) { Slot(false) = std::move(list); }

}  // namespace gfx
