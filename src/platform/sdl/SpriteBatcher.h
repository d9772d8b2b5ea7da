// Groups a frame's sprites into as few single-texture draws as possible without changing any pixel: a
// sprite may move into an earlier draw of its texture only when it overlaps none of the sprites drawn
// between that draw and itself, so every pair of overlapping sprites keeps its order (and its blending).
#pragma once

#include <cstdint>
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
  static constexpr int kLookBack = 24;  // batches searched back for one of the same texture

  void Clear();
  void Add(uint32_t texture, const Box& box);
  int Count() const { return int(boxes_.size()); }
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  // 32 x 32-pixel cells of a 1024 x 768 screen (anything outside falls into the edge cells).
  static constexpr int kCellsX = 32, kCellsY = 24, kWords = kCellsX * kCellsY / 64;
  struct Cells {
    uint64_t bits[kWords] = {};
    bool Any(const Cells& o) const;
  };
  static Cells CellsOf(const Box& box);
  bool Blocks(int batch, const Box& box, const Cells& cells) const;

  std::vector<Box> boxes_;
  std::vector<Batch> batches_;
  std::vector<Cells> batchCells_;
};

}  // namespace platform::sdl
