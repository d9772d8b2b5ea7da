/*
 * Assigns each sprite to a batch as it arrives: a grid of screen cells finds earlier sprites its
 * box overlaps, and the highest batch among them decides whether its texture's latest batch can
 * still take it.
 */
#include "platform/sdl/SpriteBatcher.h"

#include <algorithm>

namespace platform::sdl {

void SpriteBatcher::Clear() {
  // Empties just the cells the stored boxes touched, so it must run before boxes_ is cleared.
  for (int item = 0; item < int(boxes_.size()); ++item) {
    int cx0, cy0, cx1, cy1;
    CellRange(boxes_[item], cx0, cy0, cx1, cy1);
    for (int y = cy0; y <= cy1; ++y) {
      for (int x = cx0; x <= cx1; ++x) cells_[y * kCellsX + x].clear();
    }
  }
  boxes_.clear();
  batchOf_.clear();
  batches_.clear();
  latest_.clear();
}

void SpriteBatcher::CellRange(const Box& b, int& cx0, int& cy0, int& cx1, int& cy1) const {
  cx0 = std::clamp(b.x0 >> 5, 0, kCellsX - 1);
  // x1 is exclusive: x0 = 30, x1 = 64 covers cells 0 and 1, not 2.
  cx1 = std::clamp((b.x1 - 1) >> 5, 0, kCellsX - 1);
  cy0 = std::clamp(b.y0 >> 5, 0, kCellsY - 1);
  cy1 = std::clamp((b.y1 - 1) >> 5, 0, kCellsY - 1);
}

void SpriteBatcher::Add(uint32_t texture, const Box& box) {
  const int index = int(boxes_.size());
  int cx0, cy0, cx1, cy1;
  CellRange(box, cx0, cy0, cx1, cy1);
  // The latest batch holding a sprite this one overlaps: it must be drawn in that batch or after it.
  int blocking = -1;
  for (int y = cy0; y <= cy1; ++y) {
    for (int x = cx0; x <= cx1; ++x) {
      for (int other : cells_[y * kCellsX + x]) {
        if (batchOf_[other] > blocking && boxes_[other].Overlaps(box)) blocking = batchOf_[other];
      }
    }
  }
  auto latest = latest_.find(texture);
  // Equality suffices because items within a batch keep their order. If texture A's latest batch
  // is 0 and blocking is 1, a new batch opens.
  int target = latest != latest_.end() && latest->second >= blocking ? latest->second : -1;
  if (target < 0) {
    target = int(batches_.size());
    batches_.push_back(Batch{texture, {}});
    latest_[texture] = target;
  }
  batches_[target].items.push_back(index);
  boxes_.push_back(box);
  batchOf_.push_back(target);
  for (int y = cy0; y <= cy1; ++y) {
    for (int x = cx0; x <= cx1; ++x) cells_[y * kCellsX + x].push_back(index);
  }
}

}  // namespace platform::sdl
