// Writes DATA/images.sum: a line for every file of a DATA tree that the game's image loader decodes (the
// checksum and byte count that gfx::ImageSums looks up, then the path), so that a device that keeps no
// texels can load exactly those bytes without decoding them again.
//
//   tembrow_imagesums BUILD_DIR        (reads BUILD_DIR/DATA, writes BUILD_DIR/DATA/images.sum)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/ImageSums.h"
#include "gfx/TextureLoader.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tembrow_imagesums BUILD_DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root / "DATA", ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (relative.rfind("DATA/SAVE/", 0) == 0 || relative == gfx::ImageSums::kFile) continue;
    paths.push_back(relative);
  }
  if (ec) {
    std::fprintf(stderr, "tembrow_imagesums: cannot list %s: %s\n", (root / "DATA").c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(paths.begin(), paths.end());
  std::string out;
  int pictures = 0;
  for (const std::string& path : paths) {
    std::vector<uint8_t> bytes, rgba;
    int w = 0, h = 0;
    // Both loads a picture may get: at its own size (0 x 0) and at a size given, which decodes the same.
    if (!gfx::ReadFileBytes((root / path).string(), bytes) || !gfx::DecodeForTexture(bytes, w, h, 0, rgba)) continue;
    out += gfx::ImageSums::Line(bytes, path) + '\n';
    ++pictures;
  }
  const fs::path file = root / gfx::ImageSums::kFile, temporary = file.string() + ".new";
  {
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    f << out;
    if (!f) {
      std::fprintf(stderr, "tembrow_imagesums: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    std::fprintf(stderr, "tembrow_imagesums: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("tembrow_imagesums: %d pictures of %zu files\n", pictures, paths.size());
  return 0;
}
