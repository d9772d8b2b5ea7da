/*
 * Takes an image file's bytes through a chain of steps: read, test the header's claims, decode to
 * RGBA with stb_image, cut or pad to the size asked for, clear the keyed colour, upload. The
 * decoding functions work only on their arguments, while KnownWithoutTexels and the upload ask
 * CRender for its device and return false without one. When KnownWithoutTexels accepts the bytes,
 * the decode is skipped and an empty texel block travels on to Upload.
 */
#include "gfx/TextureLoader.h"

#include <stb_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "gfx/ImageSums.h"
#include "gfx/Render.h"

namespace gfx {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  struct stat st;
  // The size is only a hint that spares regrowth; the loop below reads until fread returns 0,
  // whatever length was reported.
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) out.reserve(size_t(st.st_size));
  uint8_t chunk[65536];
  size_t n = 0;
  bool ok = true;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
  // fread returns 0 both at the end and on an error; ferror tells them apart. After an error `out`
  // keeps the part read so far.
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  int channels = 0;
  if (bytes.empty()) return false;
  int w = 0, h = 0;
  // The decoder's header reader can report a size of 0 or below (a PNM header of runaway digits): no image.
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) return false;
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

bool PngFitsItsFile(const std::vector<uint8_t>& b) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) return true;
  auto be32 = [&](size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
  };
  uint64_t pixels = 0, packed = 0;
  for (size_t at = 8; at + 8 <= b.size();) {
    const uint64_t length = be32(at);
    // `length` is 64 bits wide, so adding 12 cannot wrap. With 22 bytes left, a 13-byte IHDR needs
    // 25 and fails. Passing also keeps the IHDR reads below inside the buffer.
    if (length + 12 > b.size() - at) return false;  // the chunk, its type and its check value
    const char* type = reinterpret_cast<const char*>(&b[at + 4]);
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 8) pixels = uint64_t(be32(at + 8)) * be32(at + 12);
    if (std::memcmp(type, "IDAT", 4) == 0) packed += length;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += size_t(length) + 12;
  }
  // For 100 packed bytes the limit is 101 x 8256 = 833,856 pixels: 913 x 913 passes, 914 x 914
  // does not.
  return pixels <= (packed + 1) * 1032 * 8;
}

bool ImageFitsItsFile(const std::vector<uint8_t>& bytes) {
  if (!PngFitsItsFile(bytes)) return false;
  // A PNM of 16-bit samples: this decoder (stb_image 2.27) converts them to four channels as 8-bit ones and
  // then reads twice the converted picture's size from it.
  const bool pnm = bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6');
  if (pnm && stbi_is_16_bit_from_memory(bytes.data(), int(bytes.size()))) return false;
  constexpr int kLargestSide = 8192;
  constexpr uint64_t kDensestPixelsPerByte = 1032 * 8;
  int w = 0, h = 0;
  if (!ReadImageSize(bytes, w, h)) return true;
  if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return false;
  // Counts the whole file, headers included, so it is looser than the PNG test: 24 bytes allow 25
  // x 8256 = 206,400 pixels.
  return uint64_t(w) * uint64_t(h) <= (uint64_t(bytes.size()) + 1) * kDensestPixelsPerByte;
}

bool DecodeTextureImage(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                        std::vector<uint8_t>& rgba) {
  platform::Texels block;
  if (!DecodeTextureImage(bytes, width, height, colourKey, block)) return false;
  rgba.assign(block.data(), block.data() + block.size());
  return true;
}

bool DecodeTextureImage(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                        platform::Texels& rgba) {
  if (bytes.empty() || width <= 0 || height <= 0) return false;
  if (!ImageFitsItsFile(bytes)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return false;
  // Adopt hands the buffer to `rgba`, so this branch must not free it; the other one copies from
  // it and frees it on both ways out.
  if (w == width && h == height) {
    // The decoder's own buffer: it comes from malloc (stbi_image_free is free).
    rgba = platform::Texels::Adopt(pixels, size_t(w) * h * 4);
  } else {
    rgba = platform::Texels::Zeroed(size_t(width) * height * 4);
    if (rgba.empty()) {
      stbi_image_free(pixels);
      return false;
    }
    // A 100 x 50 image placed in 64 x 64 copies 50 rows of 256 bytes, stepping 400 bytes in the
    // source and 256 in the target; rows 50 to 63 stay zero.
    const int copyW = w < width ? w : width, copyH = h < height ? h : height;
    for (int y = 0; y < copyH; ++y) {
      std::memcpy(rgba.data() + size_t(y) * width * 4, &pixels[size_t(y) * w * 4], size_t(copyW) * 4);
    }
    stbi_image_free(pixels);
  }
  if (colourKey != 0) {
    // Texels compared as whole words in memory order R, G, B, A.
    const uint8_t keyBytes[4] = {uint8_t(colourKey >> 16), uint8_t(colourKey >> 8), uint8_t(colourKey),
                                 uint8_t(colourKey >> 24)};
    uint32_t key = 0;
    std::memcpy(&key, keyBytes, 4);
    uint8_t* p = rgba.data();
    const size_t texels = rgba.size() / 4;
    for (size_t i = 0; i < texels; ++i) {  // a select rather than a branch: the compiler vectorises it
      uint32_t t;
      std::memcpy(&t, p + i * 4, 4);
      t = t == key ? 0u : t;
      std::memcpy(p + i * 4, &t, 4);
    }
  }
  return true;
}

bool CreateTextureFromFile(const std::string& file, int width, int height, uint32_t colourKey,
                           TextureRecord& out) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return false;
  return CreateTextureFromBytes(bytes, width, height, colourKey, out);
}

bool CreateTextureFromBytes(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                            TextureRecord& out) {
  CRender* render = CRender::Instance();
  if (!render || !render->Device()) return false;
  platform::Texels rgba;
  // Both calls may replace a 0 size in these by-value parameters, and the upload below relies on
  // the result. The order matters: the decode runs only when the first call returns false.
  if (!KnownWithoutTexels(bytes, width, height) && !DecodeForTexture(bytes, width, height, colourKey, rgba))
    return false;
  return UploadTexture(width, height, rgba, out);
}

bool KnownWithoutTexels(const std::vector<uint8_t>& bytes, int& width, int& height) {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (!device || device->HoldsTexels() || !ImageSums::Shipped().Decodes(bytes)) return false;
  // Worked out in locals, so a false return leaves the caller's sizes untouched for
  // DecodeForTexture.
  int w = width, h = height;
  if ((w <= 0 || h <= 0) && !ReadImageSize(bytes, w, h)) return false;
  width = w;
  height = h;
  return true;
}

bool DecodeForTexture(const std::vector<uint8_t>& bytes, int& width, int& height, uint32_t colourKey,
                      std::vector<uint8_t>& rgba) {
  // One missing side replaces both: 64 x 0 asked of a 100 x 50 image gives 100 x 50. The sizes
  // stay written even when the decode then fails.
  if ((width <= 0 || height <= 0) && !ReadImageSize(bytes, width, height)) return false;
  return DecodeTextureImage(bytes, width, height, colourKey, rgba);
}

bool DecodeForTexture(const std::vector<uint8_t>& bytes, int& width, int& height, uint32_t colourKey,
                      platform::Texels& rgba) {
  if ((width <= 0 || height <= 0) && !ReadImageSize(bytes, width, height)) return false;
  return DecodeTextureImage(bytes, width, height, colourKey, rgba);
}

namespace {
bool Upload(int width, int height, const uint8_t* rgba, std::size_t size, TextureRecord& out) {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (!device) return false;
  const bool noTexels = size == 0 && !device->HoldsTexels();
  // An empty block passes only on a device that keeps no texels; otherwise the size must match
  // exactly, 16,384 bytes for 64 x 64. `out` is written only once a handle exists.
  if (!noTexels && size != std::size_t(width) * height * 4) return false;
  platform::TextureHandle handle = device->CreateTexture(width, height, noTexels ? nullptr : rgba);
  if (!handle) return false;
  out.texture = handle;
  out.width = float(width);
  out.height = float(height);
  return true;
}
}  // namespace

bool UploadTexture(int width, int height, const std::vector<uint8_t>& rgba, TextureRecord& out) {
  return Upload(width, height, rgba.data(), rgba.size(), out);
}

bool UploadTexture(int width, int height, const platform::Texels& rgba, TextureRecord& out) {
  return Upload(width, height, rgba.data(), rgba.size(), out);
}

}  // namespace gfx
