// A started game on the headless back ends for the front-end scene tests, run inside a fresh game directory:
// DATA/SAVE is an empty directory of its own, the other DATA folders are links to the build's generated DATA
// (when it exists), so settings and slot files written by a test never leak into another.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "support/Files.h"
#include "support/HeadlessApp.h"

namespace front_end_test {

namespace fs = std::filesystem;

inline fs::path MakeGameDir(const std::string& name) {
  fs::path dir = testing_support::ScratchDir("front/" + name);
  fs::create_directories(dir / "DATA" / "SAVE");
  const fs::path built = fs::path(TEMBROW_BUILD_DIR) / "DATA";
  if (fs::is_directory(built)) {
    for (const auto& entry : fs::directory_iterator(built)) {
      if (entry.path().filename() == "SAVE") continue;
      fs::create_directory_symlink(entry.path(), dir / "DATA" / entry.path().filename());
    }
  }
  return dir;
}

// Keys by frame: the key is down for the polls of frames [from, to).
struct KeySpan {
  int scancode;
  int64_t from, to;
};

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    keys_.clear();
    buttons_.clear();
    quit_ = false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = MakeGameDir(std::string(info->test_suite_name()) + "." + info->name());
    fs::current_path(dir_);
  }
  void TearDown() override {
    app_.reset();
    fs::current_path(previous_);
  }

  // DATA/SAVE/Setting.sav with the given sections (others take their defaults when read).
  void WriteSettingsFile(const std::vector<std::pair<std::string, int>>& values) {
    std::string text;
    for (const auto& [key, value] : values) text += "[" + key + "]\r\n=" + std::to_string(value) + "\r\n";
    testing_support::WriteFile(dir_ / "DATA" / "SAVE" / "Setting.sav", text);
  }
  // One value of a settings or slot file as the game's own files hold it ("[key]" then "=value"), or
  // nullopt when the section is missing.
  std::optional<int> FileValue(const std::string& file, const std::string& key) {
    const auto lines = testing_support::Lines(testing_support::ReadFile(dir_ / file));
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] == "[" + key + "]" && lines[i + 1].rfind('=', 0) == 0)
        return std::stoi(lines[i + 1].substr(1));
    }
    return std::nullopt;
  }

  // Starts the game; with an id other than 1 that scene is requested instead of the title.
  void Start(int sceneId = 1, int32_t argument = 0) {
    app_ = std::make_unique<testing_support::HeadlessApp>();
    ASSERT_TRUE(app_->ok);
    if (sceneId != 1) app_->gm().RequestScene(sceneId, argument);
  }

  CGameManager& gm() { return app_->gm(); }
  template <class Scene>
  Scene* SceneAs() {
    return dynamic_cast<Scene*>(gm().CurrentScene());
  }
  int64_t Frame() const { return app_->framesDone; }

  // Runs n frames; keys_ and clicks_ are applied before each frame's poll, then `each` after each frame.
  int64_t Run(int64_t n, std::function<void(int64_t)> each = {}) {
    int64_t ran = 0;
    for (int64_t i = 0; i < n; ++i) {
      const int64_t f = Frame() + 1;
      for (const KeySpan& k : keys_) {
        if (f == k.from) app_->hp.input.SetKey(k.scancode, true);
        if (f == k.to) app_->hp.input.SetKey(k.scancode, false);
      }
      for (const KeySpan& b : buttons_) {
        if (f == b.from) app_->hp.input.SetButton(b.scancode, true);
        if (f == b.to) app_->hp.input.SetButton(b.scancode, false);
      }
      if (app_->Run(1) == 0) {  // the quit message was posted: the loop runs no more frames
        quit_ = true;
        break;
      }
      ++ran;
      if (each) each(Frame());
    }
    return ran;
  }
  // Runs until pred holds after a frame (at most max frames); returns whether it held.
  bool RunUntil(std::function<bool()> pred, int64_t max) {
    for (int64_t i = 0; i < max; ++i) {
      if (Run(1) == 0) return false;
      if (pred()) return true;
    }
    return false;
  }

  // The key is down for `frames` polls from the next frame on; the scene sees it one frame later.
  void Press(int scancode, int frames = 1) { keys_.push_back({scancode, Frame() + 1, Frame() + 1 + frames}); }
  void Hold(int scancode) { keys_.push_back({scancode, Frame() + 1, INT64_MAX}); }
  void Release(int scancode) { keys_.push_back({scancode, INT64_MIN, Frame() + 1}); }
  // A mouse button (0 left, 1 right) down for one poll: Action sees it down one frame later and as a click
  // the frame after that.
  void Click(int button) { buttons_.push_back({button, Frame() + 1, Frame() + 2}); }
  void Pointer(int x, int y) { app_->hp.input.SetPointer(x, y); }

  // The trace line of the refusal beep, for Count.
  static constexpr const char* kBeep = "mci play Beep from 0 notify";
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : app_->trace.lines) n += l == line;
    return n;
  }
  // True once a frame could not run because the quit message had been posted.
  bool QuitPosted() const { return quit_; }
  const std::vector<std::string>& Trace() const { return app_->trace.lines; }

  fs::path dir_, previous_;
  std::unique_ptr<testing_support::HeadlessApp> app_;
  std::vector<KeySpan> keys_, buttons_;
  bool quit_ = false;
};

}  // namespace front_end_test
