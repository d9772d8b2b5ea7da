// The settings file exactly as the program writes it: the 37 values under their keys aa, ab, ba0-ba15,
// ca0-ca17 and da, each as "[key]" CRLF "=value" CRLF.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string SettingsText(const int32_t (&v)[37]) {
  std::string keys[37] = {"aa", "ab"};
  for (int k = 0; k < 16; ++k) keys[2 + k] = "ba" + std::to_string(k);
  for (int k = 0; k < 18; ++k) keys[18 + k] = "ca" + std::to_string(k);
  keys[36] = "da";
  std::string out;
  for (int i = 0; i < 37; ++i) out += "[" + keys[i] + "]\r\n=" + std::to_string(v[i]) + "\r\n";
  return out;
}

}  // namespace testing_support
