// Image files into textures: decoded by content (PNG, BMP, TGA, JPEG...) whatever the file's extension,
// placed unscaled into a texture of exactly the size asked for, with the colour key made transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

// A texture and its size in pixels (the size of its top level as created).
struct TextureRecord {
  platform::TextureHandle texture = 0;
  float width = 0.0f;
  float height = 0.0f;
};

namespace gfx {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
// The pixel size of an encoded image, at least 1 x 1; false when the bytes are no image the decoder knows (or
// claim a size below that).
bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height);
// False for a PNG that cannot hold what it claims: a chunk longer than the rest of the file, or a picture
// larger than its compressed data can unpack to (deflate packs at most 1032 bytes into one, and a pixel takes
// at least one bit). The decoder would set memory aside by those claims before it finds the data missing.
// Other formats, and anything that is no PNG, pass.
bool PngFitsItsFile(const std::vector<uint8_t>& bytes);
// False for an image of any format whose claimed picture its file cannot hold: larger than 8192 pixels on a
// side, or more pixels than the densest packing the decoder knows could put in the file (a PNG's, above:
// 8256 pixels a byte; a run-length TGA packs 128 pixels into two bytes), and for a PNG PngFitsItsFile's
// claims. The decoder sets the whole picture aside from the header before it reads any data (a 24-byte TGA
// asked for 1.2 GB). Also false for a PNM of 16-bit samples, which the decoder reads past its buffer when it
// converts them. Bytes that are no image the decoder knows pass (the decoder refuses them).
bool ImageFitsItsFile(const std::vector<uint8_t>& bytes);
// RGBA rows (top first) of exactly width x height: the image sits at the top-left unscaled, a smaller image
// leaves the rest transparent, a larger one is cut. Pixels whose ARGB equals `colourKey` exactly become
// transparent black; a key of 0 keys nothing. False when the bytes are no image.
bool DecodeTextureImage(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                        std::vector<uint8_t>& rgba);
// The same into one block: the decoder's own buffer when the image has exactly the size asked for (no copy).
bool DecodeTextureImage(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                        platform::Texels& rgba);
// The decode of a load: a width or height of 0 takes the image's own size (written back). False on the same
// failures as a load's decode. Safe on any thread.
bool DecodeForTexture(const std::vector<uint8_t>& bytes, int& width, int& height, uint32_t colourKey,
                      std::vector<uint8_t>& rgba);
bool DecodeForTexture(const std::vector<uint8_t>& bytes, int& width, int& height, uint32_t colourKey,
                      platform::Texels& rgba);
// For a renderer's device that keeps no texels (headless): true when `bytes` are a picture DATA/images.sum
// knows to decode (ImageSums), with a width or height of 0 set to the image's own as DecodeForTexture sets
// it; nothing is decoded. False otherwise, and the caller decodes as usual.
bool KnownWithoutTexels(const std::vector<uint8_t>& bytes, int& width, int& height);
// The rest of a load: a texture of width x height from the texels on the renderer's device (no texels, an
// empty `rgba`, on a device that keeps none).
bool UploadTexture(int width, int height, const std::vector<uint8_t>& rgba, TextureRecord& out);
bool UploadTexture(int width, int height, const platform::Texels& rgba, TextureRecord& out);
// The whole load on the renderer's device; a width or height of 0 takes the image's own size. False on any
// failure (the caller shows its own message).
bool CreateTextureFromFile(const std::string& file, int width, int height, uint32_t colourKey,
                           TextureRecord& out);
// The same from a file's bytes already read.
bool CreateTextureFromBytes(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                            TextureRecord& out);

}  // namespace gfx
