// Image files known to decode, by their contents: DATA/images.sum lists a checksum and byte count for every
// picture of the DATA tree the loader decodes (written at build time by tools/imagesums with the loader's own
// decoder). A device that keeps no texels (headless) needs only a load's verdict and the picture's size, not
// its texels: for exactly those bytes the verdict is known, so the picture is not decoded. Any other bytes (a
// changed, corrupt or unlisted file, or no list at all) are decoded as before, so they fail or succeed at the
// same load as without the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// A 64-bit checksum of the bytes (not cryptographic: it tells apart changed files, not forged ones).
uint64_t ImageSum(const uint8_t* bytes, std::size_t size);

class ImageSums {
 public:
  static constexpr const char* kFile = "DATA/images.sum";

  // One line per file: 16 hex digits of the checksum, the byte count, the path (for the reader only).
  static std::string Line(const std::vector<uint8_t>& bytes, const std::string& path);
  // Reads a list; lines that do not parse are skipped. False when the file cannot be read.
  bool Read(const std::string& file);
  // True when the list holds exactly these bytes.
  bool Decodes(const std::vector<uint8_t>& bytes) const;
  std::size_t Count() const { return known_.size(); }

  // The list in DATA/images.sum of the working directory, read at the first call in the process (empty
  // when there is none). Called on the game's thread only.
  static const ImageSums& Shipped();
  // Puts `list` in the place of the shipped one (tests).
  static void SetShipped(ImageSums list);
  void Add(const std::vector<uint8_t>& bytes);

 private:
  struct Known {
    uint64_t sum;
    uint64_t size;
    bool operator<(const Known& o) const { return sum != o.sum ? sum < o.sum : size < o.size; }
  };
  std::vector<Known> known_;  // sorted
  static ImageSums& Slot(bool read);
};

}  // namespace gfx
