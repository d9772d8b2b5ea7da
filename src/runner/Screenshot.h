// Writes the last presented frame as a PNG.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace runner {
bool WriteScreenshot(platform::IRenderDevice& device, const std::string& path, std::string& error);
}
