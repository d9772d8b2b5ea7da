// Feeds arbitrary bytes to the INI text parser alone (fast, so it runs many inputs): the text it writes back
// parses to the same document, and looking entries up and setting them never misbehaves.
#include <cstdint>
#include <string>

#include "save/IniDocument.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  IniDocument doc;
  doc.Parse(text);
  const std::string once = doc.Text();
  IniDocument again;
  again.Parse(once);
  Check(again.Text() == once);

  // Section and entry names taken from the input itself, so lookups hit what the parser built.
  const std::string section = text.substr(0, size % 7), entry = text.substr(size % 7, size % 3);
  const std::string* before = doc.Find(section, entry);
  doc.Set(section, entry, "42");
  const std::string* after = doc.Find(section, entry);
  Check(after != nullptr && *after == "42");
  (void)before;
  doc.Set("aa", "", "1");
  Check(doc.Find("AA", "") != nullptr);
  return 0;
}
