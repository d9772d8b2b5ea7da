// Decoded RGBA8 rows in one block from malloc, handed from the decoder to the device without a copy: a
// decoder's own output buffer is adopted as it is, and freed with free() wherever the texels end up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

class Texels {
 public:
  Texels() = default;
  // Takes `block` (from malloc, `size` bytes); null for none.
  static Texels Adopt(uint8_t* block, std::size_t size) {
    Texels t;
    t.block_.reset(block);
    t.size_ = block ? size : 0;
    return t;
  }
  // A block of `size` bytes, all zero (transparent black); empty when none could be had.
  static Texels Zeroed(std::size_t size) {
    return Adopt(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1)), size);
  }
  static Texels Copy(const uint8_t* data, std::size_t size) {
    Texels t = Adopt(static_cast<uint8_t*>(std::malloc(size ? size : 1)), size);
    if (t.size_ && data) std::memcpy(t.block_.get(), data, size);
    return t;
  }
  static Texels Copy(const std::vector<uint8_t>& rows) { return Copy(rows.data(), rows.size()); }

  uint8_t* data() { return block_.get(); }
  const uint8_t* data() const { return block_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::vector<uint8_t> ToVector() const { return std::vector<uint8_t>(data(), data() + size_); }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> block_;
  std::size_t size_ = 0;
};

}  // namespace platform
