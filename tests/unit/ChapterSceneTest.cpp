/*
 * Plays the chapter card frame by frame in a headless app and checks its timing, its exit to the
 * town map and what it draws. Scene id 11 builds the real card and the other ids build probes, so
 * the scene that follows does no work of its own. Start requests the card and runs the frame that
 * switches to it; Play then advances until the card asks for the next scene, noting when each
 * milestone is first seen. The drawing test steps the banner itself and reads the last presented
 * sprites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "scenes/ChapterScene.h"
#include "support/HeadlessApp.h"
#include "support/ProbeScene.h"
#include "unit/AdvGameDir.h"

using testing_support::HeadlessApp;

namespace {

CScene* MakeChapter(int32_t a) { return new CChapterScene(a); }

const SceneConstructor* ChapterTable() {
  static SceneConstructor table[kSceneIdCount];
  // Id 0 keeps its null entry; slot 11 is overwritten after the loop.
  for (int i = 1; i < kSceneIdCount; ++i) table[i] = testing_support::MakeProbe;
  table[11] = MakeChapter;
  return table;
}

class ChapterSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = adv_test::MakeGameDir("chapter_scene");
    work_ = std::make_unique<adv_test::WorkIn>(dir_);
    testing_support::Log() = {};
    app_ = std::make_unique<HeadlessApp>();
    ASSERT_TRUE(app_->ok);
    CGameManager::SetSceneTable(ChapterTable());
    app_->Run(1);
  }
  // The app goes first, while the scene table and the working directory it was started with are
  // still in place.
  void TearDown() override {
    app_.reset();
    CGameManager::SetSceneTable(nullptr);
    work_.reset();
  }
  CGameManager& gm() { return app_->gm(); }
  // One frame is enough for the switch, so the card has already run its first frame on return. The
  // result is null if another scene is current.
  CChapterScene* Start(int32_t argument) {
    gm().RequestScene(11, argument);
    app_->Run(1);
    return dynamic_cast<CChapterScene*>(gm().CurrentScene());
  }
  // Timeline of one card: the frame (counted from the card's first) of each milestone.
  struct Timeline {
    // -1 means the milestone was not reached.
    int running = -1, rested = -1, sound = -1, fadingOut = -1, request = -1;
  };
  // Each milestone is stored once, the first time its condition holds. The limit of 2000 frames
  // ends the loop if the card never requests a change, leaving request at -1.
  Timeline Play(int32_t argument, bool hammerConfirm = false) {
    Timeline t;
    CChapterScene* s = Start(argument);
    EXPECT_NE(s, nullptr);
    for (int frame = 1; frame < 2000 && t.request < 0; ++frame) {
      // Frame 1 already ran inside Start; running it again would shift every milestone by one.
      if (frame > 1) {
        // Z is down on even frames and up on odd ones, which gives a fresh press every second
        // frame instead of one long hold.
        if (hammerConfirm) app_->hp.input.SetKey(platform::key::Z, frame % 2 == 0);
        app_->Run(1);
      }
      if (t.running < 0 && s->Phase() == 2) t.running = frame;
      if (t.rested < 0 && s->RestFrames() == 1) t.rested = frame;
      if (t.sound < 0 && app_->trace.Contains("mci play New_chapter from 0 notify")) t.sound = frame;
      if (t.fadingOut < 0 && s->Phase() == 0) t.fadingOut = frame;
      if (gm().ChangeRequested()) t.request = frame;
    }
    return t;
  }

  std::filesystem::path dir_;
  std::unique_ptr<adv_test::WorkIn> work_;
  std::unique_ptr<HeadlessApp> app_;
};

}  // namespace

TEST_F(ChapterSceneTest, TimelineFromFadeInToTheTownMap) {
  Timeline t = Play(0);
  // 255 - 3 * 83 = 6 is still too high, and 255 - 3 * 84 = 3 is the first value below 5.
  EXPECT_EQ(t.running, 84) << "255 down by 3 a frame until below 5";
  ASSERT_GT(t.rested, t.running);
  EXPECT_LT(t.rested - t.running, 200) << "the banner comes to rest";
  // rested is the first frame at rest, so the 60th comes 59 frames later.
  EXPECT_EQ(t.sound - t.rested, 59) << "the sound on the 60th frame at rest";
  EXPECT_EQ(t.fadingOut - t.rested, 300) << "301 frames at rest";
  EXPECT_EQ(t.request - t.fadingOut, 128) << "0 up by 2 a frame to 256";
  EXPECT_EQ(gm().RequestedId(), 3);
  EXPECT_EQ(gm().RequestedArgument(), 2);
  EXPECT_TRUE(app_->trace.Contains("mci close BGM"));
}

TEST_F(ChapterSceneTest, TheCardCannotBeSkipped) {
  Timeline calm = Play(3);
  Timeline pressed = Play(3, true);
  // Without this, two runs that both stayed at -1 would compare equal.
  ASSERT_GT(calm.request, 0) << "the card never left";
  EXPECT_EQ(calm.request, pressed.request);
  EXPECT_EQ(pressed.fadingOut - pressed.rested, 300) << "301 frames at rest, confirm or not";
}

TEST_F(ChapterSceneTest, TownMapArgumentByChapter) {
  const int32_t expected[] = {2, 4, 0, 0, 0, 0, 0};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(CChapterScene::TownMapArgument(c), expected[c]) << c;
  // Chapter 1 is also played through, to show that the running card passes on the value the table
  // gives.
  Timeline t = Play(1);
  ASSERT_GT(t.request, 0);
  EXPECT_EQ(gm().RequestedArgument(), 4);
}

TEST_F(ChapterSceneTest, BannerBouncesThenRestsAtItsPlace) {
  CChapterScene* s = Start(2);
  bool bounced = false;
  float previous = s->DropHeight();
  // Height alone is not enough to stop on, since the banner can touch 0 while it still has speed
  // left to bounce.
  for (int i = 0; i < 300 && !(s->DropHeight() == 0 && s->DropSpeed() == 0); ++i) {
    app_->Run(1);
    if (s->DropHeight() > previous) bounced = true;
    EXPECT_GE(s->DropHeight(), 0.0f);
    previous = s->DropHeight();
  }
  EXPECT_TRUE(bounced);
  EXPECT_EQ(s->DropHeight(), 0.0f);
  // Long enough for the picture to start fading in, and well short of the 301 frames at rest after
  // which the card fades out.
  app_->Run(100);
  // Drawn: the banner at (45, 20), the picture, title and number of chapter 2 fading in.
  const auto& sprites = app_->hp.render.LastPresented().sprites;
  bool banner = false, picture = false, title = false, plate = false;
  // Chapter 2 picks the third cell of each sheet: picture x 2 * 400 = 800, title y 2 * 80 = 160,
  // number y 2 * 40 = 80. The top byte of a colour is its alpha.
  for (const platform::SpriteDraw& d : sprites) {
    if (d.textureWidth == 1358 && d.srcLeft == 0 && d.srcTop == 0) {
      banner = d.transform.m[12] == 45.0f && d.transform.m[13] == 20.0f && (d.colour >> 24) == 255;
    }
    if (d.textureWidth == 2400)
      picture = d.srcLeft == 800 && d.srcTop == 0 && (d.colour >> 24) == unsigned(s->PictureAlpha());
    if (d.textureWidth == 1358 && d.srcLeft == 680) title = d.srcTop == 160 && d.transform.m[12] == 84.0f;
    if (d.textureWidth == 1358 && d.srcLeft == 1240) plate = d.srcTop == 80 && d.transform.m[13] == 420.0f;
  }
  EXPECT_TRUE(banner);
  EXPECT_TRUE(picture);
  EXPECT_TRUE(title);
  EXPECT_TRUE(plate);
  EXPECT_GT(s->PictureAlpha(), 0);
  EXPECT_LT(s->PictureAlpha(), 255);
}
