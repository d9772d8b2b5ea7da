// Where the game finds DATA and keeps its saves: --game-dir, the portable build tree, an installed prefix;
// and the save files redirected to the player's folder without changing the names the game uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "runner/GamePaths.h"
#include "save/FileStore.h"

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
}

}  // namespace
