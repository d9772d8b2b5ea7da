// Helpers for the persistence tests: a scratch directory that becomes the working directory (game paths are
// relative to it), whole-file reads and writes, and a trace kept in memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Services.h"
#include "support/Files.h"
#include "support/HeadlessApp.h"

namespace save_test {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Runs each test in a fresh directory under the build tree, with a memory trace installed.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(TEMBROW_BUILD_DIR) / "scratch" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    platform::Backends b;
    b.trace = &trace_;
    services::Install(b);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    services::Install(platform::Backends{});
  }
  std::filesystem::path dir_, old_;
  testing_support::MemoryTrace trace_;
};

}  // namespace save_test
