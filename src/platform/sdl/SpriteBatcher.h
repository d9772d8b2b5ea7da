// Groups a frame's sprites into as few single-texture draws as possible without changing any pixel: a
// sprite may move into an earlier draw of its texture only when it overlaps none of the sprites drawn
// between that draw and itself, so every pair of overlapping sprites keeps its order (and its blending).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

class SpriteBatcher {
 public:
  struct Box {
    int x0, y0, x1, y1;  // pixels covered: [x0, x1) x [y0, y1), conservative
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct Batch {
    uint32_t texture = 0;
    std::vector<int> items;  // indices into the sprites added, in drawing order
  };

  void Clear();
  void Add(uint32_t texture, const Box& box);
  int Count() const { return int(boxes_.size()); }
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  // Sprites by the 32 x 32-pixel cells of a 1024 x 768 screen they touch (anything outside falls into the
  // edge cells), so that only near sprites are compared.
  static constexpr int kCellsX = 32, kCellsY = 24;
  void CellRange(const Box& b, int& cx0, int& cy0, int& cx1, int& cy1) const;

  std::vector<Box> boxes_;
  std::vector<int> batchOf_;  // by sprite
  std::vector<Batch> batches_;
  std::unordered_map<uint32_t, int> latest_;  // texture -> its latest batch
  std::vector<int> cells_[kCellsX * kCellsY];
};

}  // namespace platform::sdl
