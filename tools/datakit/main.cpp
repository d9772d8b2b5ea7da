// tembrow_datakit: writes the stand-in DATA tree.
//   tembrow_datakit --out DIR [--data DIR] [--contact DIR] [--threads N] [--only TEXT] [--list]
// --out: the directory that receives DATA/; --data: the kit's sources (default: the repository's data/);
// --contact: also write one contact-sheet PNG per group there; --only: make just the files whose path holds
// TEXT; --list: print the paths the kit makes, one a line, and write nothing.
//   tembrow_datakit --app-icons DIR
// writes the program's icon for the desktop as DIR/tembrow-N.png in every installed size.
//   tembrow_datakit --crop PICTURE X Y W H SCALE OUT.png
// writes part of a picture, scaled and laid over grey, to look at a sheet's cells closely.
//   tembrow_datakit --board OUT.png TITLE PAGE.png...
// lays screenshots out in order on one sheet, four a row, each numbered from 0 (the storyboard's pages);
// fails when a page cannot be read or is a single colour.
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "Generator.h"
#include "Kit.h"

#ifndef TEMBROW_DATA_SOURCE
#define TEMBROW_DATA_SOURCE "data"
#endif

namespace {

// Reads a PNG into a canvas; false when it cannot be read.
bool LoadPng(const char* path, datakit::Canvas* out) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path, &w, &h, &n, 4);
  if (!pixels) {
    std::fprintf(stderr, "tembrow_datakit: cannot read %s\n", path);
    return false;
  }
  datakit::Canvas picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + 4 * (size_t(y) * w + x);
      picture.Set(x, y, datakit::Rgba{p[0], p[1], p[2], p[3]});
    }
  stbi_image_free(pixels);
  *out = std::move(picture);
  return true;
}

bool WritePng(const char* path, const datakit::Canvas& canvas) {
  std::vector<uint8_t> png = datakit::EncodePng(canvas);
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::fprintf(stderr, "tembrow_datakit: cannot write %s\n", path);
    return false;
  }
  std::fwrite(png.data(), 1, png.size(), f);
  return std::fclose(f) == 0;
}

int Crop(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: tembrow_datakit --crop PICTURE X Y W H SCALE OUT.png\n");
    return 2;
  }
  datakit::Canvas picture(1, 1);
  if (!LoadPng(argv[2], &picture)) return 1;
  datakit::Rect r{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
  float scale = float(std::atof(argv[7]));
  datakit::Canvas out(std::max(1, int(r.w * scale)), std::max(1, int(r.h * scale)),
                      datakit::Rgba::Hex(0xb8b8c4));
  out.DrawScaled(picture.Crop(r), datakit::Rect{0, 0, out.Width(), out.Height()});
  return WritePng(argv[8], out) ? 0 : 1;
}

int Board(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: tembrow_datakit --board OUT.png TITLE PAGE.png...\n");
    return 2;
  }
  constexpr int kColumns = 4, kThumbW = 384, kThumbH = 288, kGap = 12, kTop = 56, kLabel = 30;
  const int pages = argc - 4;
  const int rows = (pages + kColumns - 1) / kColumns;
  datakit::Canvas board(kColumns * (kThumbW + kGap) + kGap, kTop + rows * (kThumbH + kLabel + kGap),
                        datakit::Rgba::Hex(0x26262e));
  datakit::TextStyle title{30, datakit::Rgba::Hex(0xffffff)};
  datakit::Kit::Text().DrawLeft(board, datakit::Rect{kGap, 8, 1200, 44},
                                std::string(argv[3]) + "  (" + std::to_string(pages) + " pages)", title);
  int status = 0;
  for (int i = 0; i < pages; ++i) {
    datakit::Canvas page(1, 1);
    if (!LoadPng(argv[4 + i], &page)) return 1;
    bool uniform = true;
    const datakit::Rgba first = page.At(0, 0);
    for (int y = 0; y < page.Height() && uniform; ++y)
      for (int x = 0; x < page.Width() && uniform; ++x) {
        datakit::Rgba p = page.At(x, y);
        uniform = p.r == first.r && p.g == first.g && p.b == first.b;
      }
    if (uniform) {
      std::fprintf(stderr, "tembrow_datakit: page %d (%s) is a single colour\n", i, argv[4 + i]);
      status = 1;
    }
    int x = kGap + (i % kColumns) * (kThumbW + kGap), y = kTop + (i / kColumns) * (kThumbH + kLabel + kGap);
    board.DrawScaled(page, datakit::Rect{x, y, kThumbW, kThumbH});
    datakit::TextStyle label{22, datakit::Rgba::Hex(0xf0e0a0)};
    datakit::Kit::Text().DrawLeft(board, datakit::Rect{x, y + kThumbH + 2, kThumbW, kLabel - 2},
                                  "page " + std::to_string(i), label);
  }
  if (!WritePng(argv[2], board)) return 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--crop") == 0) return Crop(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--board") == 0) return Board(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--app-icons") == 0) {
    try {
      datakit::WriteAppIcons(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tembrow_datakit: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  datakit::RunOptions options;
  std::string dataDir = TEMBROW_DATA_SOURCE;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tembrow_datakit: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out")
      options.outDir = value();
    else if (a == "--data")
      dataDir = value();
    else if (a == "--contact")
      options.contactDir = value();
    else if (a == "--threads")
      options.threads = std::atoi(value().c_str());
    else if (a == "--only")
      options.only = value();
    else if (a == "--list")
      list = true;
    else {
      std::fprintf(stderr, "tembrow_datakit: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (!list && options.outDir.empty()) {
    std::fprintf(
        stderr,
        "usage: tembrow_datakit --out DIR [--data DIR] [--contact DIR] [--threads N] [--only TEXT]\n");
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    datakit::Kit kit(dataDir);
    datakit::JobList jobs = datakit::Generator::AllJobs(kit);
    if (list) {
      for (const datakit::Job& j : jobs) std::printf("%s\n", j.path.c_str());
      return 0;
    }
    int written = datakit::Generator::Run(jobs, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tembrow_datakit: %d files in %.1f s\n", written, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tembrow_datakit: %s\n", e.what());
    return 1;
  }
  return 0;
}
