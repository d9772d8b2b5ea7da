// Laying out the contact sheets.
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Generator.h"
#include "Kit.h"

namespace datakit {

namespace {
// A cell is 16 wider and 50 taller than the largest thumbnail, which leaves a gap between columns
// and room for the label.
constexpr int kThumbW = 320, kThumbH = 240, kCellW = 336, kCellH = 290, kColumns = 5;
}

void ContactSheet::Add(const std::string& group, const std::string& path, const Canvas& picture, size_t order) {
  float scale = std::min(float(kThumbW) / picture.Width(), float(kThumbH) / picture.Height());
  // Small pictures are not enlarged: 640 x 480 is halved, while 100 x 50 stays as it is.
  scale = std::min(scale, 1.0f);
  int w = std::max(1, int(picture.Width() * scale)), h = std::max(1, int(picture.Height() * scale));
  Canvas thumb(w, h);
  thumb.DrawScaled(picture, Rect{0, 0, w, h});
  // The shrinking above runs outside the lock, so worker threads wait for one another only while
  // storing the entry.
  std::lock_guard<std::mutex> lock(mutex_);
  groups_[group].push_back(Entry{order, path, picture.Width(), picture.Height(), std::move(thumb)});
}

// Takes no lock, so it must not overlap with Add; Generator::Run calls it after joining its
// workers.
void ContactSheet::Write(const std::string& dir) const {
  std::filesystem::create_directories(dir);
  // The entries are copied so they can be sorted in a const method. They arrive in whatever order
  // the threads finish.
  for (auto [group, entries] : groups_) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // Rounds up: 11 pictures in 5 columns need 3 rows.
    int rows = int((entries.size() + kColumns - 1) / kColumns);
    Canvas sheet(kCellW * kColumns, kCellH * rows + 40, Rgba::Hex(0x303038));
    TextStyle title{22, Rgba::Hex(0xffffff)};
    Kit::Text().DrawLeft(sheet, Rect{8, 4, 800, 32}, "contact sheet: " + group, title);
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      int cx = int(i % kColumns) * kCellW + 8, cy = int(i / kColumns) * kCellH + 44;
      // The checkerboard is set under the thumbnail's area first, so the blending that follows
      // lets it show through transparent parts.
      for (int y = 0; y < e.thumb.Height(); ++y)
        for (int x = 0; x < e.thumb.Width(); ++x)
          sheet.Set(cx + x, cy + y, ((x / 8 + y / 8) % 2) ? Rgba::Hex(0x9a9aa0) : Rgba::Hex(0x707078));
      sheet.Draw(e.thumb, cx, cy);
      std::string name = std::filesystem::path(e.path).filename().string();
      TextStyle label{15, Rgba::Hex(0xe8e8e8)};
      Kit::Text().DrawLeft(sheet, Rect{cx, cy + kThumbH + 4, kThumbW, 20},
                           name + "  " + std::to_string(e.width) + "x" + std::to_string(e.height), label);
    }
    std::vector<uint8_t> png = EncodePng(sheet);
    std::ofstream out(std::filesystem::path(dir) / (group + ".png"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
}

}  // namespace datakit
