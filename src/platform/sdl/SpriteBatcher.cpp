#include "platform/sdl/SpriteBatcher.h"

#include <algorithm>

namespace platform::sdl {

void SpriteBatcher::Clear() {
  boxes_.clear();
  batches_.clear();
  batchCells_.clear();
}

bool SpriteBatcher::Cells::Any(const Cells& o) const {
  for (int i = 0; i < kWords; ++i) {
    if (bits[i] & o.bits[i]) return true;
  }
  return false;
}

SpriteBatcher::Cells SpriteBatcher::CellsOf(const Box& b) {
  Cells c;
  const int cx0 = std::clamp(b.x0 >> 5, 0, kCellsX - 1), cx1 = std::clamp((b.x1 - 1) >> 5, 0, kCellsX - 1);
  const int cy0 = std::clamp(b.y0 >> 5, 0, kCellsY - 1), cy1 = std::clamp((b.y1 - 1) >> 5, 0, kCellsY - 1);
  for (int y = cy0; y <= cy1; ++y) {
    for (int x = cx0; x <= cx1; ++x) {
      const int bit = y * kCellsX + x;
      c.bits[bit >> 6] |= uint64_t(1) << (bit & 63);
    }
  }
  return c;
}

bool SpriteBatcher::Blocks(int batch, const Box& box, const Cells& cells) const {
  if (!batchCells_[batch].Any(cells)) return false;
  for (int item : batches_[batch].items) {
    if (boxes_[item].Overlaps(box)) return true;
  }
  return false;
}

void SpriteBatcher::Add(uint32_t texture, const Box& box) {
  const int index = int(boxes_.size());
  boxes_.push_back(box);
  const Cells cells = CellsOf(box);
  int target = -1;
  const int last = int(batches_.size()) - 1;
  for (int j = last; j >= 0 && j >= last - kLookBack; --j) {
    if (batches_[j].texture == texture) {
      target = j;
      break;
    }
    if (Blocks(j, box, cells)) break;  // it must be drawn after this batch
  }
  if (target < 0) {
    batches_.push_back(Batch{texture, {}});
    batchCells_.emplace_back();
    target = int(batches_.size()) - 1;
  }
  batches_[target].items.push_back(index);
  for (int i = 0; i < kWords; ++i) batchCells_[target].bits[i] |= cells.bits[i];
}

}  // namespace platform::sdl
