/*
 * Copies the device's frame into memory and encodes it as a PNG, turning either failure into a
 * message for the caller.
 */
#include "runner/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

namespace runner {

bool WriteScreenshot(platform::IRenderDevice& device, const std::string& path, std::string& error) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (!device.ReadBack(width, height, rgba) || width <= 0 || height <= 0) {
    error = "the render device cannot read back the frame for '" + path + "'";
    return false;
  }
  // Four bytes per pixel with no row padding, hence the stride of width * 4.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write the screenshot '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace runner
