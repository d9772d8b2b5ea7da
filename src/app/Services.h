// The back ends the program was started with, handed in once at start-up and reached from every layer.
// Also the two services every layer shares: the trace line and the message box.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace services {

void Install(const platform::Backends& backends);
const platform::Backends& Get();

// Writes one trace line ("scene 1 0x00000000", "mci close BGM", ...) when a trace is attached.
void Trace(const std::string& line);

// Shows a message box (text and caption UTF-8) and traces it as "message CAPTION|TEXT".
platform::DialogResult Message(const std::string& text, const std::string& caption,
                               platform::DialogButtons buttons = platform::DialogButtons::Ok);

}  // namespace services
