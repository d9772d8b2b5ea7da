// Feeds arbitrary bytes to the script reader as a script file and reads its first pages with both readers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "story/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tembrow_fuzz_script_" + std::to_string(getpid()) + ".sna";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  for (int kind = 0; kind < 2; ++kind) {
    ScriptPage page;
    for (int p = 0; p < 6; ++p) {
      page.currentPage = p;
      story::ReadPage(path, page, kind ? story::ReaderKind::Tutorial : story::ReaderKind::Story);
      if (std::strlen(page.pageText) > 254 || page.textLength > 120) __builtin_trap();
      if (page.lastPage >= 0 && page.lastPage <= p) break;
    }
  }
  return 0;
}
