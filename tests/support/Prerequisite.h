// Prerequisites a test cannot run without. The build itself provides DATA, the scenes and the story scripts,
// so tests assert those outright. Tools and files from outside the build (Xvfb, shared/realdata) are
// installed on every CI machine: there (CI=true) a missing one fails the test; elsewhere it is skipped
// with the reason.
#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

inline bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

}  // namespace testing_support

#define REQUIRE_OUTSIDE_PREREQUISITE(present, what)                                    \
  if (!(present)) {                                                                    \
    if (testing_support::RunningInCi()) FAIL() << what << " is missing, and CI=true needs it"; \
    GTEST_SKIP() << what << " is missing";                                             \
  }
