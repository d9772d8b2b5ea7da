/*
 * Checks the game manager through probe scenes that log their construction, destruction, arguments
 * and button state. Scene requests take effect in the next frame, and input polled in one frame
 * reaches the scene's action in the next, which explains the one-frame shifts in the expected
 * tables. The scene table and the probe log are shared by all tests, so the fixture resets both.
 * The rest covers the fade level, argument packing, the pointer and the play clock.
 */
#include <gtest/gtest.h>

#include "app/TaskManager.h"
#include "support/Files.h"
#include "support/HeadlessApp.h"
#include "support/ProbeScene.h"

using testing_support::HeadlessApp;
using testing_support::Log;
using testing_support::ProbeTable;

namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log() = {};
    CGameManager::SetSceneTable(ProbeTable());
    app_ = std::make_unique<HeadlessApp>();
    ASSERT_TRUE(app_->ok);
  }
  // The app goes first, while the table its scenes came from is still installed; clearing the
  // table afterwards keeps the probes out of later tests.
  void TearDown() override {
    app_.reset();
    CGameManager::SetSceneTable(nullptr);
  }
  std::unique_ptr<HeadlessApp> app_;
};

}  // namespace

// InitApplication installs the real table; the fixture swaps the probes in after start-up.
TEST_F(GameManagerTest, TitleIsBuiltInTheFirstFrameAndTraced) {
  // Has to come before the first frame, because that frame builds the title from whichever table
  // is installed.
  CGameManager::SetSceneTable(ProbeTable());
  app_->Run(1);
  EXPECT_EQ(Log().constructed, 1);
  EXPECT_EQ(app_->gm().CurrentSceneId(), 1);
  EXPECT_TRUE(app_->trace.Contains("scene 1 0x00000000"));
  // The new scene's action and draw run in the frame that built it.
  EXPECT_EQ(Log().actions, 1);
  EXPECT_EQ(Log().draws, 1);
}

TEST_F(GameManagerTest, SecondRequestInOneFrameReplacesTheFirst) {
  CGameManager::SetSceneTable(ProbeTable());
  app_->Run(1);
  app_->gm().RequestScene(5, 0x101);
  app_->gm().RequestScene(7, 0x2);
  app_->Run(1);
  EXPECT_EQ(app_->gm().CurrentSceneId(), 7);
  // One for the title and one for scene 7; the replaced request for scene 5 is neither built nor
  // traced.
  EXPECT_EQ(Log().constructed, 2);
  EXPECT_EQ(Log().arguments.back(), 2);
  EXPECT_FALSE(app_->trace.Contains("scene 5 0x00000101"));
}

TEST_F(GameManagerTest, RequestingTheRunningSceneRebuildsIt) {
  CGameManager::SetSceneTable(ProbeTable());
  app_->Run(1);
  CScene* before = app_->gm().CurrentScene();
  app_->gm().RequestScene(1, 0);
  app_->Run(1);
  EXPECT_EQ(Log().destroyed, 1);
  EXPECT_EQ(Log().constructed, 2);
  // A new scene may be given the address of a destroyed one, so the rebuild is proved by the
  // counters above and not by comparing pointers.
  EXPECT_NE(app_->gm().CurrentScene(), nullptr);
  EXPECT_EQ(CTaskManager::Instance()->ActionCount(), 2u);  // camera manager + the one fresh scene
  (void)before;
}

TEST_F(GameManagerTest, IdsOutsideTheTableConstructNothing) {
  CGameManager::SetSceneTable(ProbeTable());
  app_->Run(1);
  for (int id : {0, 17, -3}) {
    app_->gm().RequestScene(id, 0);
    app_->Run(1);
    // A bad id still ends the running scene; it just puts nothing in its place.
    EXPECT_EQ(app_->gm().CurrentScene(), nullptr) << id;
  }
  // The first bad id destroys the title, and the other two find no scene left to destroy.
  EXPECT_EQ(Log().destroyed, 1);
}

TEST_F(GameManagerTest, ThreeFrameKeyHold) {
  CGameManager::SetSceneTable(ProbeTable());
  // Z is down for the polls of frames 2, 3 and 4.
  app_->Run(8, [&](int64_t f) { app_->hp.input.SetKey(platform::key::Z, f >= 2 && f <= 4); });
  const auto& s = Log().button0;
  // The scene is built in frame 1 and acts in that same frame, so eight frames give eight entries
  // and index i is frame i + 1.
  ASSERT_EQ(s.size(), 8u);
  // Frame N's action sees the poll of frame N-1: down in frames 3-5.
  const bool down[8] = {false, false, true, true, true, false, false, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s[i].down, down[i]) << "frame " << i + 1;
  // pressed and held are computed by the previous action's edge update: pressed once (frame 4),
  // held 0, 1, 2, then 3 once released, then 0.
  const bool pressed[8] = {false, false, false, true, false, false, false, false};
  // In frame 6 the count still reads 3 although the key is already seen up, because it lags one
  // action behind; a scene that tests held alone would act one frame after the release.
  const int held[8] = {0, 0, 0, 1, 2, 3, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s[i].pressed, pressed[i]) << "frame " << i + 1;
    EXPECT_EQ(s[i].held, held[i]) << "frame " << i + 1;
  }
}

TEST_F(GameManagerTest, HoldingLeftHidesAMouseClick) {
  CGameManager::SetSceneTable(ProbeTable());
  app_->Run(6, [&](int64_t f) {
    app_->hp.input.SetKey(platform::key::Left, f >= 2 && f <= 4);
    // The first click falls while Left is down and the second just after it is released, so the
    // two differ only in the state of the x axis.
    app_->hp.input.SetButton(0, f == 3 || f == 5);
  });
  const auto& s = Log().button4;
  ASSERT_EQ(s.size(), 6u);
  EXPECT_TRUE(s[3].down);         // Left seen in frame 4
  EXPECT_FALSE(s[3].mouseDown);   // the click polled in frame 3 hides behind the x axis
  EXPECT_TRUE(s[5].mouseDown);    // the click polled in frame 5, Left up: seen in frame 6
}

TEST_F(GameManagerTest, ButtonIndicesOf32OrMoreAreFalse) {
  CGameManager& gm = app_->gm();
  EXPECT_FALSE(gm.IsButtonPressed(40));
  EXPECT_FALSE(gm.IsButtonHeldLonger(40, 0));
  EXPECT_FALSE(gm.IsButtonDown(32));
  // A negative index must be refused as well as one past the end; 32 is the first index too high.
  // The mouse has its own range, where 2 is already outside.
  EXPECT_FALSE(gm.IsButtonDown(-1));
  EXPECT_FALSE(gm.IsMouseDown(2));
}

TEST_F(GameManagerTest, PointerEdgesAreInsideAndMovesAreReportedOnce) {
  CGameManager::SetSceneTable(ProbeTable());
  // Two frames are needed: the first polls the new position, the second lets the manager see it
  // and then finds it unchanged.
  app_->Run(2, [&](int64_t) { app_->hp.input.SetPointer(110, 60); });
  CGameManager& gm = app_->gm();
  // The arguments are left, top, width and height: 10 + 100 = 110 and 20 + 40 = 60 hit the pointer
  // exactly. One pixel less in width ends at 109 and misses it.
  EXPECT_TRUE(gm.PointerIn(10, 20, 100, 40));   // exactly on the right and bottom edges
  EXPECT_FALSE(gm.PointerIn(10, 20, 99, 40));
  EXPECT_FALSE(gm.PointerMoved());              // same pointer as the previous frame
  gm.ForcePointerMoved();
  EXPECT_TRUE(gm.PointerMoved());
  // Asking uses up the forced move, so a second question in the same frame gets false.
  EXPECT_FALSE(gm.PointerMoved());
  app_->hp.input.SetPointer(-5, -5);            // outside the window: seen one frame after its poll
  app_->Run(1);
  EXPECT_TRUE(gm.PointerIn(0, 0, 1023, 767));
  app_->Run(1);
  EXPECT_FALSE(gm.PointerIn(0, 0, 1023, 767));
}

TEST_F(GameManagerTest, FadeLevelArithmetic) {
  CGameManager& gm = app_->gm();
  EXPECT_EQ(gm.GetFadeLevel(), 255);
  gm.SetFadeLevel(250);
  gm.AddFadeLevel(10);
  EXPECT_EQ(gm.GetFadeLevel(), 255);
  gm.SetFadeLevel(5);
  gm.AddFadeLevel(-10);
  EXPECT_EQ(gm.GetFadeLevel(), 0);
  gm.SetFadeLevel(300);
  // Setting stores the value as given, while adding clamps the result to 0..255. Adding 0 is
  // therefore enough to bring 300 back to 255.
  EXPECT_EQ(gm.GetFadeLevel(), 300);
  gm.AddFadeLevel(0);
  EXPECT_EQ(gm.GetFadeLevel(), 255);
}

TEST(GameManagerStatic, PackSceneArgument) {
  EXPECT_EQ(CGameManager::PackSceneArgument(0, 0, 1, 1), 0x101);
  // Each part keeps its low byte only, so 0x134 goes in as 0x34.
  EXPECT_EQ(CGameManager::PackSceneArgument(0x12, 0x134, 0x56, 0x78), 0x12345678);
  // A first byte of 0x80 or more sets the sign bit, so a valid packed argument can be negative.
  EXPECT_EQ(CGameManager::PackSceneArgument(0xFF, 0, 0, 0), static_cast<int32_t>(0xFF000000u));
  // One negative part makes the whole argument 0, not just its own byte.
  EXPECT_EQ(CGameManager::PackSceneArgument(1, 2, -1, 4), 0);
}

TEST_F(GameManagerTest, PlayClockRunsWithoutAScene) {
  CGameManager& gm = app_->gm();
  gm.Slot(slot::PlaySeconds) = 59;
  gm.Slot(slot::PlayMinutes) = 59;
  gm.Slot(slot::PlayFrames) = 58;
  CGameManager::SetSceneTable(nullptr);
  // The first frame takes the frame count from 58 to 59. The second reaches 60, which carries
  // through seconds and minutes into the hour and leaves the lower three at 0.
  app_->Run(2);
  EXPECT_EQ(gm.Slot(slot::PlayFrames), 0);
  EXPECT_EQ(gm.Slot(slot::PlaySeconds), 0);
  EXPECT_EQ(gm.Slot(slot::PlayMinutes), 0);
  EXPECT_EQ(gm.Slot(slot::PlayHours), 1);
}

TEST(GameManagerFade, OverlayCoversTheScreenWithTheLowByteOfTheFadeLevel) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  // The fade picture is loaded relative to the current directory, so the game directory is entered
  // before the app starts.
  fs::current_path(testing_support::PrivateGameDir(testing_support::ScratchDir("fade")));
  {
    // The inner block destroys the app before the working directory is put back.
    HeadlessApp app;
    ASSERT_TRUE(app.ok);
    struct Case {
      int level, alpha;
    } cases[] = {{255, 255}, {0, 0}, {128, 128}, {300, 44}};  // a stored 300 draws with 300 & 0xFF
    for (const Case& c : cases) {
      app.gm().SetFadeLevel(c.level);
      app.gm().DrawFade();
      const auto& sprites = app.hp.render.Current().sprites;
      ASSERT_FALSE(sprites.empty()) << "the fade picture did not load";
      // No frame runs between the cases, so the sprites gather in the frame being built and the
      // last one is the fade just drawn.
      const platform::SpriteDraw& d = sprites.back();
      EXPECT_EQ(d.colour >> 24, static_cast<uint32_t>(c.alpha)) << c.level;
      EXPECT_EQ(d.srcLeft, 0);
      EXPECT_EQ(d.srcTop, 0);
      EXPECT_EQ(d.srcRight, 1024);
      EXPECT_EQ(d.srcBottom, 768);
      EXPECT_EQ(d.textureWidth, 1024);
      EXPECT_EQ(d.transform.m[12], 0.0f);
      EXPECT_EQ(d.transform.m[13], 0.0f);
    }
  }
  fs::current_path(before);
}
