// Every unit-test process works in an empty folder of its own, so the settings and save files the game
// writes relative to its working directory never meet those of tests ctest runs side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class OwnWorkingDirectory : public ::testing::Environment {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    before_ = fs::current_path();
    dir_ = fs::path(TEMBROW_BUILD_DIR) / "scratch" / ("unit-cwd." + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::current_path(before_, ec);
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path before_, dir_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new OwnWorkingDirectory);

}  // namespace
