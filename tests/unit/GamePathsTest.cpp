// Where the game finds DATA and keeps its saves: --game-dir, the portable build tree, an installed prefix;
// and the save files redirected to the player's folder without changing the names the game uses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "SaveTestSupport.h"
#include "runner/GamePaths.h"
#include "save/FileStore.h"
#include "save/SaveData.h"

namespace {

namespace fs = std::filesystem;
using runner::ResolveGamePaths;

class GamePathsTest : public save_test::InScratchDir {
 protected:
  void TearDown() override {
    filestore::SetSaveDirectory("");
    InScratchDir::TearDown();
  }
};

TEST_F(GamePathsTest, GameDirOptionBuildTreeAndInstalledPrefix) {
  const fs::path root = fs::current_path();
  fs::create_directories(root / "build/DATA/Sprite");
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/tembrow/DATA/Sprite");
  fs::create_directories(root / "bare/bin");
  const std::string build = (root / "build").string(), bin = (root / "prefix/bin").string();

  // --game-dir keeps its meaning wherever the executable lies: saves in its DATA/SAVE.
  auto p = ResolveGamePaths("/games/t", bin, "/xdg", "/home/p");
  EXPECT_EQ(p.gameDir, "/games/t");
  EXPECT_EQ(p.saveDir, "");
  // The build tree: DATA beside the executable, portable.
  p = ResolveGamePaths("", build, "/xdg", "/home/p");
  EXPECT_EQ(p.gameDir, build);
  EXPECT_EQ(p.saveDir, "");
  // Installed: DATA under share/tembrow, saves in the XDG data folder, else under HOME.
  p = ResolveGamePaths("", bin, "/xdg", "/home/p");
  EXPECT_EQ(p.gameDir, (root / "prefix/share/tembrow").string());
  EXPECT_EQ(p.saveDir, "/xdg/tembrow/SAVE");
  p = ResolveGamePaths("", bin, nullptr, "/home/p");
  EXPECT_EQ(p.saveDir, "/home/p/.local/share/tembrow/SAVE");
  p = ResolveGamePaths("", bin, "relative", "/home/p");  // a relative XDG_DATA_HOME is ignored
  EXPECT_EQ(p.saveDir, "/home/p/.local/share/tembrow/SAVE");
  // Neither: the executable's folder, as before (the missing pictures are then reported by the game).
  p = ResolveGamePaths("", (root / "bare/bin").string(), "/xdg", "/home/p");
  EXPECT_EQ(p.gameDir, (root / "bare/bin").string());
  EXPECT_EQ(p.saveDir, "");
}

TEST_F(GamePathsTest, SaveFilesGoToTheSaveDirectoryUnderTheirOwnNames) {
  EXPECT_EQ(filestore::Resolve("DATA/SAVE/save1.sav"), "DATA/SAVE/save1.sav");
  filestore::SetSaveDirectory("player/SAVE");
  EXPECT_EQ(filestore::Resolve("DATA/SAVE/save1.sav"), "player/SAVE/save1.sav");
  EXPECT_EQ(filestore::Resolve("DATA/SAVE/Setting.sav"), "player/SAVE/Setting.sav");
  EXPECT_EQ(filestore::Resolve("DATA/Sprite/a.pxa"), "DATA/Sprite/a.pxa");  // only the save folder moves
  EXPECT_EQ(filestore::Resolve("/tmp/DATA/SAVE/x"), "/tmp/DATA/SAVE/x");

  ASSERT_TRUE(filestore::WriteFileAtomically("DATA/SAVE/save2.sav", "x"));  // the folder is created
  EXPECT_EQ(save_test::ReadFile("player/SAVE/save2.sav"), "x");
  EXPECT_FALSE(fs::exists("DATA/SAVE"));
  std::string text;
  ASSERT_TRUE(filestore::ReadFile("DATA/SAVE/save2.sav", text));
  EXPECT_EQ(text, "x");
  // A slot written there loads back from there, and a refused file is set aside there.
  CSaveData saved;
  saved.block.State[slot::DayCount] = 17;
  saved.Save("DATA/SAVE/save3.sav");
  EXPECT_TRUE(fs::exists("player/SAVE/save3.sav"));
  CSaveData loaded("DATA/SAVE/save3.sav");
  EXPECT_EQ(loaded.block.State[slot::DayCount], 17);
  EXPECT_EQ(filestore::ReadFileUpTo("DATA/SAVE/save3.sav", 1, text), filestore::ReadResult::kTooLarge);
  EXPECT_EQ(filestore::RefusedName("DATA/SAVE/save3.sav"), "DATA/SAVE/save3.sav.refused");
  ASSERT_TRUE(filestore::SetAsideRefused("DATA/SAVE/save3.sav"));
  EXPECT_TRUE(fs::exists("player/SAVE/save3.sav.refused"));
  EXPECT_FALSE(fs::exists("player/SAVE/save3.sav"));
  // Stale temporary files are looked for there too.
  save_test::WriteFile("player/SAVE/.save1.sav.tmp", "old");
  fs::last_write_time("player/SAVE/.save1.sav.tmp",
                      fs::file_time_type::clock::now() - std::chrono::minutes(5));
  filestore::RemoveStaleTemporaries("DATA/SAVE");
  EXPECT_FALSE(fs::exists("player/SAVE/.save1.sav.tmp"));
}

}  // namespace
