/*
 * Plays short scripts through CAdvScene in the real frame loop on the headless back ends and
 * checks the pages, drawn sprites, traced sounds, flags, settings and exits. The fixture enters a
 * private game directory, starts the app and installs a table where id 8 is the story scene and
 * the other ids are probes. A test writes its script first, then calls Start, then feeds keys and
 * frames. Slots, settings and the fade level belong to the game manager, so they carry over from
 * one Start to the next within a test. The second fixture adds helpers for the reading comforts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/TextFont.h"
#include "gfx/TextureCache.h"
#include "platform/Platform.h"
#include "save/SaveBlock.h"
#include "scenes/ChapterScene.h"
#include "story/AdvScene.h"
#include "story/ScriptReader.h"
#include "support/HeadlessApp.h"
#include "support/ProbeScene.h"
#include "unit/AdvGameDir.h"

using adv_test::PageSpec;
using adv_test::Script;
using testing_support::HeadlessApp;

namespace {

CScene* MakeAdv(int32_t a) { return new CAdvScene(a); }

const SceneConstructor* AdvTable() {
  // Entry 0 stays null. The probes take the place of the scenes a story exits to, so an exit can
  // be carried out without loading anything.
  static SceneConstructor table[kSceneIdCount];
  for (int i = 1; i < kSceneIdCount; ++i) table[i] = testing_support::MakeProbe;
  table[8] = MakeAdv;
  return table;
}

class AdvSceneTest : public ::testing::Test {
 protected:
  // The order matters. The app uses paths relative to the working directory, so the directory is
  // entered before the app starts. The title is only requested at start-up and gets built in the
  // first frame, so replacing the table before Run(1) makes it a probe.
  void SetUp() override {
    dir_ = adv_test::MakeGameDir("adv_scene");
    work_ = std::make_unique<adv_test::WorkIn>(dir_);
    testing_support::Log() = {};
    app_ = std::make_unique<HeadlessApp>();
    ASSERT_TRUE(app_->ok);
    CGameManager::SetSceneTable(AdvTable());
    app_->Run(1);  // the title stand-in
  }
  void TearDown() override {
    // The app goes first, while the process is still inside the game directory: a story scene
    // writes its read-page record to DATA/SAVE when it is destroyed.
    app_.reset();
    CGameManager::SetSceneTable(nullptr);
    work_.reset();
  }

  CGameManager& gm() { return app_->gm(); }
  // Returns a reference, so a test can both set and read the flag.
  int32_t& Flag(int n) { return gm().Slot(slot::Flag(n)); }
  void WriteStory(int story, const std::string& text) {
    testing_support::WriteFile(dir_ / story::StoryFileForNumber(story), text);
  }
  // Requests the story scene and runs the frame that builds it.
  CAdvScene* Start(int32_t argument) {
    // The fade level is left as it is. It is 255 after start-up, so a test that wants the screen
    // clear from the first frame sets it to 0 beforehand.
    gm().RequestScene(8, argument);
    app_->Run(1);
    return Scene();
  }
  // Null when the current scene is not the story scene, for instance after an exit to a probe.
  CAdvScene* Scene() { return dynamic_cast<CAdvScene*>(gm().CurrentScene()); }
  void Frames(int n) { app_->Run(n); }
  // Z down for one poll; the scene acts on it two frames later.
  void Press() {
    // One press takes three frames in all, which the tests that count frames have to include.
    app_->hp.input.SetKey(platform::key::Z, true);
    app_->Run(1);
    app_->hp.input.SetKey(platform::key::Z, false);
    app_->Run(2);
  }
  // Runs until the scene has asked for another one (at most `limit` frames); the frames run.
  int RunUntilRequest(int limit) {
    // Stops in the frame that made the request. The next frame would build the requested scene, so
    // RequestedId and RequestedArgument can still be read here.
    for (int i = 1; i <= limit; ++i) {
      app_->Run(1);
      if (gm().ChangeRequested()) return i;
    }
    return -1;
  }
  bool Traced(const std::string& line) const { return app_->trace.Contains(line); }
  // Counts whole matching lines over the entire test, because the trace is not cleared by a new
  // Start.
  int CountTraced(const std::string& line) const {
    int n = 0;
    for (const std::string& l : app_->trace.lines) n += l == line;
    return n;
  }
  const platform::headless::HeadlessRender::Frame& LastFrame() { return app_->hp.render.LastPresented(); }

  // Members are destroyed in reverse order, so here too the app would go before the working
  // directory is restored.
  std::filesystem::path dir_;
  std::unique_ptr<adv_test::WorkIn> work_;
  std::unique_ptr<HeadlessApp> app_;
};

// "あいう" and "えお" in Shift-JIS.
const char* kLineA = "\x82\xa0\x82\xa2\x82\xa4";
const char* kLineB = "\x82\xa6\x82\xa8";

}  // namespace

TEST_F(AdvSceneTest, SelectionAtConstructionMarksTheStoryAndThePoolFlag) {
  WriteStory(181, Script({{.text = "a"}}));
  WriteStory(184, Script({{.text = "b"}}));
  CAdvScene* s = Start(0x200);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->StoryId(), 181);
  EXPECT_EQ(Flag(181), 1);
  EXPECT_EQ(Flag(218), 1);
  // The same argument gives another story because the first scene set flag 218, which closes pool
  // C for the day.
  s = Start(0x200);
  EXPECT_EQ(s->StoryId(), 184);
  EXPECT_EQ(Flag(184), 1);
  EXPECT_FALSE(Traced("message エラー|ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"));
}

TEST_F(AdvSceneTest, FadeInThenPressRevealsThenPressAdvances) {
  std::string two = std::string(kLineA) + "\n" + kLineB;
  // Mode 1 makes the first page fade in; the second page keeps mode 0 and appears at once.
  WriteStory(4, Script({{.left = 0, .speaker = 1, .plate = 0, .mode = 1, .text = two}, {.text = kLineB}}));
  CAdvScene* s = Start(4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(gm().GetFadeLevel(), 250);
  EXPECT_EQ(s->Counters().revealed, 0) << "no reveal while fading in";
  Frames(49);
  EXPECT_EQ(gm().GetFadeLevel(), 0);
  EXPECT_EQ(s->Counters().portraitHold, 2);
  // A line counts as 30 units however short its text is, so two lines make 60.
  EXPECT_EQ(s->Page().textLength, 60);

  Frames(9);  // three units out
  EXPECT_EQ(s->Counters().revealed, 3);
  // Three units are six bytes, which is exactly the first line without the space and newline
  // stored after it.
  EXPECT_STREQ(s->DisplayText(), "\x82\xa0\x82\xa2\x82\xa4");
  Press();
  EXPECT_EQ(s->Page().currentPage, 0) << "a press during the reveal only shows the whole text";
  EXPECT_EQ(s->Counters().revealed, 60);
  Frames(1);
  EXPECT_EQ(std::string(s->DisplayText()), two.substr(0, 6) + " \n" + kLineB + " \n");
  Press();
  EXPECT_EQ(s->Page().currentPage, 1);
  EXPECT_EQ(s->Page().textLength, 30);
  // The counter starts again with the new page; only the frames left over from the press have run
  // on it.
  EXPECT_LT(s->Counters().revealed, 30);
}

TEST_F(AdvSceneTest, EmptyPageShowsTheIconAtOnceAndTheFirstPressAdvances) {
  WriteStory(4, Script({{.left = 0, .text = ""}, {.left = 1, .text = kLineA}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  Frames(1);
  bool icon = false;
  // Draws are told apart by the size of their texture; 128 x 32 is the page-end icon.
  for (const platform::SpriteDraw& d : LastFrame().sprites)
    icon = icon || (d.textureWidth == 128 && d.textureHeight == 32);
  EXPECT_TRUE(icon) << "the page-end icon shows on an empty page";
  // With no text there is nothing left to reveal, so a single press turns the page instead of the
  // usual two.
  Press();
  EXPECT_EQ(s->Page().currentPage, 1);
  EXPECT_EQ(s->Page().leftCharacter, 1);
}

TEST_F(AdvSceneTest, LastPageWithFadeOutLeavesWithoutAFadeIn) {
  WriteStory(0, Script({{.mode = 2, .text = kLineA}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(0);
  Press();  // reveal
  Press();  // leave the page
  // The second press may already have moved the scene from fading out to ending, so either state
  // is accepted.
  EXPECT_TRUE(s->PageFadeOut() || s->Ending());
  int last = gm().GetFadeLevel();
  int frames = 0;
  // The frame limit ends the loop if no request ever comes; the assertion after it then fails
  // instead of the test hanging.
  while (!gm().ChangeRequested() && frames < 200) {
    Frames(1);
    ++frames;
    EXPECT_GE(gm().GetFadeLevel(), last) << "never fades back in";
    last = gm().GetFadeLevel();
  }
  ASSERT_TRUE(gm().ChangeRequested());
  EXPECT_EQ(gm().RequestedId(), 5);
  EXPECT_EQ(gm().RequestedArgument(), 1);
  EXPECT_EQ(gm().GetFadeLevel(), 255);
  // The request is carried out one frame later, and only then is the scene line traced.
  Frames(1);
  EXPECT_TRUE(Traced("scene 5 0x00000001"));
}

TEST_F(AdvSceneTest, FadeOutPageThenFadeInPageKeepsPortraitsHiddenWhileBlack) {
  WriteStory(4, Script({{.left = 0, .mode = 2, .text = "x"}, {.left = 1, .mode = 1, .text = "y"}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  Press();
  Press();
  ASSERT_TRUE(s->PageFadeOut());
  // Sixty frames are enough for the fade to black and the page turn, but not for the whole fade-in
  // of the next page, so the level lies strictly between the two ends.
  Frames(60);
  EXPECT_EQ(s->Page().currentPage, 1);
  EXPECT_FALSE(s->PageFadeOut());
  EXPECT_GT(gm().GetFadeLevel(), 0);
  EXPECT_LT(gm().GetFadeLevel(), 255) << "the next page fades in";
  for (const platform::SpriteDraw& d : LastFrame().sprites) {
    EXPECT_FALSE(d.textureWidth == 512 && d.textureHeight == 768) << "no portrait while fading in";
  }
}

TEST_F(AdvSceneTest, FadeOutPageLeavesEvenWhenTheScreenIsAlreadyBlack) {
  // The screen is black (the previous scene faded out) and the page does not fade in: the fade-out page
  // must still be left rather than wait for a fade that cannot rise any further.
  WriteStory(4, Script({{.mode = 2, .text = ""}, {.mode = 1, .text = "y"}}));
  CAdvScene* s = Start(4);
  // States the condition the test depends on: the fade is already at its highest level before the
  // page is left.
  ASSERT_EQ(gm().GetFadeLevel(), 255);
  Press();
  Frames(2);
  EXPECT_EQ(s->Page().currentPage, 1);
}

TEST_F(AdvSceneTest, MusicClosedAtLoadStartsByTableAndStaysStopped) {
  WriteStory(4, Script({{.text = "a"},
                        {.music = 1, .text = "b"},
                        {.music = 99, .text = "c"},
                        {.text = "d"},
                        {.music = 1, .text = "e"}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  // Loading closes the music that was playing. The first page has music 0, so nothing is opened
  // until page 1 asks for Town.
  EXPECT_TRUE(Traced("mci close BGM"));
  EXPECT_FALSE(Traced("mci open DATA/Sound/Town.wav alias BGM type mpegvideo "));
  Press();
  Press();  // page 1: Town
  EXPECT_TRUE(Traced("mci open DATA/Sound/Town.wav alias BGM type mpegvideo "));
  EXPECT_EQ(gm().Settings()[setting::MusicHeard + 1], 1);
  EXPECT_EQ(CountTraced("write DATA/SAVE/Setting.sav"), 2) << "the refresh at load and the newly heard track";
  Press();
  Press();  // page 2: stop
  EXPECT_TRUE(s->MusicStopped());
  // Town was already played on page 1, so only lines traced from this point on can show a restart.
  const size_t stoppedAt = app_->trace.lines.size();
  Press();
  Press();  // page 3: music 0 keeps it stopped
  EXPECT_TRUE(s->MusicStopped());
  for (size_t i = stoppedAt; i < app_->trace.lines.size(); ++i) {
    EXPECT_NE(app_->trace.lines[i], "mci play BGM notify") << "no automatic restart";
  }
  Press();
  Press();  // page 4: Town again, already heard
  EXPECT_FALSE(s->MusicStopped());
  // The track was marked as heard on page 1, and a track already heard causes no further write.
  EXPECT_EQ(CountTraced("write DATA/SAVE/Setting.sav"), 2);
}

TEST_F(AdvSceneTest, PicturesUnlockTheGalleryAndTheTutorialOverlayComesAndGoes) {
  WriteStory(4, Script({{.background = 51, .text = "a"},
                        {.background = 91, .text = "b"},
                        {.text = "c"},
                        {.background = 4, .text = "d"}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  // The first page is read while the scene is built, so background 51 has unlocked picture 0 by
  // the time Start returns.
  EXPECT_EQ(gm().Settings()[setting::PictureSeen + 0], 1);
  EXPECT_EQ(CountTraced("write DATA/SAVE/Setting.sav"), 2);
  Press();
  Press();
  EXPECT_TRUE(s->TutorialOverlay());
  Press();
  Press();
  EXPECT_TRUE(s->TutorialOverlay()) << "background 0 keeps everything";
  Press();
  Press();
  // Background 4 is an ordinary background and replaces the overlay, which background 0 had left
  // in place.
  EXPECT_FALSE(s->TutorialOverlay());
}

TEST_F(AdvSceneTest, StoriesSetTheirFlagsOnEveryPageRead) {
  WriteStory(1, Script({{.text = "a"}, {.text = "b"}}));
  // A value other than 0, so that the reset to 0 can be seen.
  gm().Slot(slot::ContestSales) = 1234;
  gm().SetFadeLevel(0);
  Start(1);
  EXPECT_EQ(gm().Slot(slot::ContestDaysLeft), 5);
  EXPECT_EQ(gm().Slot(slot::ContestSales), 0);
  // Changed between two pages to show that the story's effects run for each page read and not just
  // once at loading.
  gm().Slot(slot::ContestSales) = 77;
  Press();
  Press();
  EXPECT_EQ(gm().Slot(slot::ContestSales), 0) << "read again with the second page";

  WriteStory(38, Script({{.text = "a"}}));
  // Must be set before Start, because the first page's effects, which clear this flag, run while
  // the scene is built.
  Flag(200) = 1;
  Start(38);
  EXPECT_EQ(Flag(217), 1);
  EXPECT_EQ(Flag(200), 0);
  EXPECT_EQ(Flag(38), 1);
}

TEST_F(AdvSceneTest, PortraitsFacesBalloonsAndPlatesAreWhereTheLayoutPutsThem) {
  // Left: character 0 with expression 5 (cell column 1, row 1) and a surprise balloon; right: character 1
  // speaking; name plate 6 (column 2, row 1).
  WriteStory(4, Script({{.left = 0,
                         .right = 1,
                         .leftExpression = 5,
                         .rightExpression = 2,
                         .speaker = 2,
                         .leftEmotion = 1,
                         .plate = 6,
                         .text = kLineA}}));
  gm().SetFadeLevel(0);
  Start(4);
  // Thirty frames get past the emotion delay and reveal the three characters, and the balloon has
  // not begun to fade yet.
  Frames(30);
  std::vector<platform::SpriteDraw> faces, bodies, balloons, plates;
  for (const platform::SpriteDraw& d : LastFrame().sprites) {
    // Sorted by texture size; within each list the draws keep the order in which they were drawn,
    // so a later entry lies over an earlier one.
    if (d.textureWidth == 2048 && d.textureHeight == 1088) faces.push_back(d);
    if (d.textureWidth == 512 && d.textureHeight == 768) bodies.push_back(d);
    if (d.textureWidth == 2304) balloons.push_back(d);
    if (d.textureWidth == 768 && d.textureHeight == 320) plates.push_back(d);
  }
  ASSERT_EQ(faces.size(), 2u);
  ASSERT_EQ(bodies.size(), 3u) << "two bodies and the speaker body of the right slot";
  ASSERT_EQ(balloons.size(), 1u);
  ASSERT_EQ(plates.size(), 1u);
  // Left face: mirrored at x 512, the face top of character 0.
  EXPECT_EQ(faces[0].srcLeft, 512);
  // Expression 5 is column 5 % 4 = 1 and row 5 / 4 = 1 in cells of 512 x 272, which puts the
  // corner at (512, 272).
  EXPECT_EQ(faces[0].srcTop, 272);
  // m[0] is the horizontal scale, so -1 mirrors the picture; m[12] and m[13] are the x and y
  // offsets.
  EXPECT_EQ(faces[0].transform.m[0], -1.0f);
  EXPECT_EQ(faces[0].transform.m[12], 512.0f);
  EXPECT_EQ(faces[0].transform.m[13], 113.0f);
  // Right face: cell 2 of Face2, face top 160.
  EXPECT_EQ(faces[1].srcLeft, 1024);
  // Expression 2 lies in row 0, at 2 * 512 = 1024 across.
  EXPECT_EQ(faces[1].srcTop, 0);
  EXPECT_EQ(faces[1].transform.m[0], 1.0f);
  EXPECT_EQ(faces[1].transform.m[13], 160.0f);
  // The right slot's speaker body is drawn opaque over its body.
  EXPECT_EQ(bodies[2].transform.m[12], 512.0f);
  // The top byte of the colour is its alpha.
  EXPECT_EQ(bodies[2].colour >> 24, 255u);
  // The left balloon: mirrored, 50 to the left of the face, row 0 (emotion 1).
  EXPECT_EQ(balloons[0].transform.m[0], -1.0f);
  EXPECT_EQ(balloons[0].transform.m[12], 462.0f);
  EXPECT_EQ(balloons[0].transform.m[13], 113.0f);
  EXPECT_EQ(balloons[0].srcTop, 0);
  EXPECT_EQ(plates[0].srcLeft, 384);
  // Plate cells are 192 x 40 in four columns: plate 6 is column 2 and row 1, so the corner is
  // (384, 40).
  EXPECT_EQ(plates[0].srcTop, 40);
  EXPECT_EQ(plates[0].transform.m[12], 801.0f);  // the right slot speaks: the plate stands at the right
  EXPECT_EQ(plates[0].transform.m[13], 500.0f);
  // The text: one glyph per revealed character from the shared font, in the first line from (150, 580).
  std::vector<platform::SpriteDraw> glyphs;
  for (const platform::SpriteDraw& d : LastFrame().sprites) {
    if (d.textureWidth == CTextFont::kAtlasSize && d.textureHeight == CTextFont::kAtlasSize)
      glyphs.push_back(d);
  }
  ASSERT_EQ(glyphs.size(), 3u) << "あいう";
  for (const platform::SpriteDraw& g : glyphs) {
    // Only bounds are checked, since the exact place of a glyph depends on the font.
    EXPECT_GE(g.transform.m[12], 150.0f);
    EXPECT_GE(g.transform.m[13], 580.0f);
    EXPECT_LT(g.transform.m[13], 580.0f + CTextFont::kCellHeight);
  }
  EXPECT_LT(glyphs[0].transform.m[12], glyphs[1].transform.m[12]);
}

TEST_F(AdvSceneTest, ValuesOutsideTheTablesDrawNothing) {
  // Characters 50 and 93 have no pictures, emotion 8 no balloon, plate 32 no plate; a crowd figure shows
  // only its body.
  WriteStory(4, Script({{.left = 50, .right = 93, .leftEmotion = 8, .plate = 32, .text = "a"},
                        {.left = 91, .right = 99, .leftEmotion = 1, .plate = 31, .text = "b"}}));
  gm().SetFadeLevel(0);
  Start(4);
  Frames(30);
  // Reads the last presented frame each time it is called, so the same lambda serves both pages.
  auto count = [&](int w, int h) {
    int n = 0;
    for (const platform::SpriteDraw& d : LastFrame().sprites)
      n += d.textureWidth == w && d.textureHeight == h;
    return n;
  };
  EXPECT_EQ(count(512, 768), 0);
  EXPECT_EQ(count(2048, 1088), 0);
  EXPECT_EQ(count(2304, 1344), 0);
  EXPECT_EQ(count(768, 320), 0);
  EXPECT_EQ(count(985, 288), 1) << "the text window is always there";
  Press();
  Press();
  Frames(30);
  EXPECT_EQ(count(512, 768), 1) << "the crowd figure's body";
  EXPECT_EQ(count(2048, 1088), 0);
  EXPECT_EQ(count(2304, 1344), 0);
  // The sheet of 768 x 320 holds 4 x 8 cells, numbered 0 to 31, which is why plate 32 on the page
  // before drew nothing.
  EXPECT_EQ(count(768, 320), 1) << "plate 31 is the last cell";
}

TEST_F(AdvSceneTest, SlideInEntrance) {
  WriteStory(4, Script({{.text = "a"},
                        {.left = 0, .right = 1, .leftEntrance = 1, .rightEntrance = 1, .text = "b"}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  Press();
  Press();
  ASSERT_EQ(s->Page().currentPage, 1);
  // The page started in this frame: both slots stand 112 pixels out, transparent.
  EXPECT_EQ(s->Body(0).x, 400.0f);
  EXPECT_EQ(s->Body(1).x, 624.0f);
  EXPECT_EQ(s->Body(0).alpha, 0);
  // Three frames at 20 pixels and 20 alpha each: 400 + 60 = 460, 624 - 60 = 564, alpha 60.
  Frames(3);
  EXPECT_EQ(s->Body(0).x, 460.0f);
  EXPECT_EQ(s->Body(1).x, 564.0f);
  EXPECT_EQ(s->Body(1).alpha, 60);
  // Thirteen frames would carry the slots past the centre and alpha past its maximum; both stop,
  // at 512 and 255.
  Frames(10);
  EXPECT_EQ(s->Body(0).x, 512.0f);
  EXPECT_EQ(s->Body(1).x, 512.0f);
  EXPECT_EQ(s->Body(1).alpha, 255);
}

TEST_F(AdvSceneTest, ScriptSoundPlaysOnTheTenthFrameOfThePage) {
  WriteStory(4, Script({{.sound = 3, .text = "a"}}));
  gm().SetFadeLevel(0);
  Start(4);
  // The frame run by Start is the page's first, so eight more make nine and the sound is not due
  // yet.
  Frames(8);
  EXPECT_FALSE(Traced("mci open DATA/Sound/SE/advse3.mp3 alias ADVSE type mpegvideo "));
  Frames(1);
  // The alias is closed before it is opened again, so one script sound takes the place of the
  // last.
  EXPECT_TRUE(Traced("mci close ADVSE"));
  EXPECT_TRUE(Traced("mci open DATA/Sound/SE/advse3.mp3 alias ADVSE type mpegvideo "));
  EXPECT_TRUE(Traced("mci play ADVSE notify"));
}

TEST_F(AdvSceneTest, HoldingConfirmPlaysThroughToTheExit) {
  WriteStory(29, Script({{.mode = 1, .text = "a"}, {.text = "b\nc"}, {.mode = 2, .text = "d"}}));
  Start(29);
  // Never released: one hold has to carry through the fade-in, the plain page and the closing
  // fade-out.
  app_->hp.input.SetKey(platform::key::Z, true);
  int frames = RunUntilRequest(400);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(gm().RequestedId(), 16);
  EXPECT_EQ(gm().RequestedArgument(), 2);
  // Story 29 exits with RaiseClearLevel. The level is checked in memory and then in the settings
  // file read back from disk, because the exit must also save it.
  EXPECT_GE(gm().Settings()[setting::ClearLevel], 1);
  const std::string file = testing_support::ReadFile(dir_ / "DATA/SAVE/Setting.sav");
  EXPECT_NE(file.find("[da]\r\n=1\r\n"), std::string::npos) << file;
}

TEST_F(AdvSceneTest, EveryAdvanceInput) {
  // A click advances like a press; either Ctrl held skips like a held confirm.
  struct Case {
    int key;  // 0: click the left mouse button
    bool hold;
  };
  const Case cases[] = {{0, false},
                        {platform::key::Z, false},
                        {platform::key::Return, false},
                        {platform::key::Z, true},
                        {platform::key::LCtrl, true},
                        {platform::key::RCtrl, true}};
  for (const Case& c : cases) {
    WriteStory(4, Script({{.text = "a"}, {.text = "b"}, {.text = "c"}}));
    // Set again for every case, since the previous story and its fades ran on the same game
    // manager.
    gm().SetFadeLevel(0);
    CAdvScene* s = Start(4);
    if (c.hold) {
      app_->hp.input.SetKey(c.key, true);
      Frames(31);
      EXPECT_EQ(s->Page().currentPage, 0) << c.key << ": 30 frames held are not yet a skip";
      Frames(4);
      EXPECT_GE(s->Page().currentPage, 1) << c.key;
      // The key is let go and two frames run, so the hold does not reach into the next case.
      app_->hp.input.SetKey(c.key, false);
      Frames(2);
    } else {
      // Two taps turn one page: the first shows the whole text, the second goes on. Each tap has
      // the same shape as Press, one frame down and two up.
      for (int i = 0; i < 2; ++i) {
        if (c.key == 0) {
          app_->hp.input.SetButton(0, true);
        } else {
          app_->hp.input.SetKey(c.key, true);
        }
        Frames(1);
        if (c.key == 0) {
          app_->hp.input.SetButton(0, false);
        } else {
          app_->hp.input.SetKey(c.key, false);
        }
        Frames(2);
      }
      EXPECT_EQ(s->Page().currentPage, 1) << c.key;
    }
  }
  // Keys that are no confirm do nothing.
  WriteStory(4, Script({{.text = ""}, {.text = "b"}}));
  CAdvScene* s = Start(4);
  gm().SetFadeLevel(0);
  // A comes last because it switches auto-advance on. An empty page then waits 60 frames, and only
  // 42 are run after the key goes down, so page 0 must still be showing.
  for (int k : {platform::key::X, platform::key::Left, platform::key::A}) {
    app_->hp.input.SetKey(k, true);
    Frames(40);
    app_->hp.input.SetKey(k, false);
    Frames(2);
  }
  EXPECT_EQ(s->Page().currentPage, 0);
}

TEST_F(AdvSceneTest, SideStoryAtNightRunsTheDayChange) {
  WriteStory(51, Script({{.text = "a"}}));
  // Time 2 is the last part of the day, so moving on wraps to 0, takes the day from 10 to 11 and
  // makes the exit argument 1.
  gm().Slot(slot::TimeOfDay) = 2;
  gm().Slot(slot::DayCount) = 10;
  gm().SetFadeLevel(0);
  Start(51);
  Press();
  Press();
  ASSERT_GT(RunUntilRequest(100), 0);
  EXPECT_EQ(gm().RequestedId(), 3);
  EXPECT_EQ(gm().RequestedArgument(), 1);
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 0);
  EXPECT_EQ(gm().Slot(slot::DayCount), 11) << "the day change ran once";
  // Only the low byte of the slot is compared.
  EXPECT_EQ(gm().Slot(slot::NewDay) & 0xFF, 1);

  // In the morning the part of the day only moves on.
  gm().Slot(slot::TimeOfDay) = 0;
  // The request for scene 3 has not been carried out yet; this new request is made before another
  // frame runs.
  Start(51);
  Press();
  Press();
  ASSERT_GT(RunUntilRequest(100), 0);
  EXPECT_EQ(gm().RequestedArgument(), 0);
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 1);
  EXPECT_EQ(gm().Slot(slot::DayCount), 11);
}

TEST_F(AdvSceneTest, MissingScriptShowsTheMessageAndPlaysAsOneEmptyPage) {
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(45);  // no story has this number
  EXPECT_TRUE(Traced("message エラー|ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"));
  EXPECT_EQ(s->Page().lastPage, 0);
  Press();
  EXPECT_TRUE(s->Ending());
  ASSERT_GT(RunUntilRequest(100), 0);
  // The number alone decides the exit, so a story without a script still leaves by the plain one.
  EXPECT_EQ(gm().RequestedId(), 3);
  EXPECT_EQ(gm().RequestedArgument(), 0);
}

// ---- reading comforts: backlog, auto-advance, text speed, read-page skipping, hiding the box ----------

namespace {

// Adds key, wheel and page helpers to the story fixture. The preferences belong to the game
// manager, so a test sets them before Start.
class StoryComfortsTest : public AdvSceneTest {
 protected:
  void Key(int scancode) {
    app_->hp.input.SetKey(scancode, true);
    app_->Run(1);
    app_->hp.input.SetKey(scancode, false);
    app_->Run(2);
  }
  void Wheel(int value) {
    // The wheel value is given to the game manager directly and not through the headless input.
    gm().SetWheel(value);
    app_->Run(1);
  }
  // Shows the whole page, then goes on to the next one.
  void NextPage() {
    // Two presses are right for a page whose text is still coming out. On an empty page the first
    // press already turns it, and the second then acts on the page after.
    Press();
    Press();
  }
  // Frames from now until the page's text is all out.
  int FramesUntilRevealed(CAdvScene* s, int limit) {
    // Counts only the frames it runs itself and returns -1 if the limit is reached first. The
    // frame already run by Start is not included.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (s->Counters().revealed >= s->Page().textLength) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(StoryComfortsTest, BacklogHoldsThePagesShownSoFarAndHoldsTheStoryStill) {
  WriteStory(4, Script({{.left = 0, .plate = 0, .text = kLineA},
                        {.left = 0, .plate = 3, .text = kLineB},
                        {.left = 0, .plate = 40, .text = ""},
                        {.left = 0, .plate = 1, .text = kLineA},
                        {.left = 0, .text = kLineB}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  // Six presses: two each for pages 0 and 1, one for the empty page 2, and the last reveals page
  // 3. So page 3 is the current page and already the third entry in the backlog.
  for (int i = 0; i < 3; ++i) NextPage();
  ASSERT_EQ(s->Page().currentPage, 3);
  const auto& log = s->Comforts().Backlog();
  ASSERT_EQ(log.size(), 3u) << "the empty page is not kept";
  EXPECT_EQ(log[0].namePlate, 0);
  EXPECT_EQ(log[1].namePlate, 3);
  EXPECT_EQ(log[2].namePlate, 1);
  EXPECT_EQ(log[0].text, std::string(kLineA) + " \n");  // as the page holds it, each line ended
  EXPECT_EQ(log[1].text, std::string(kLineB) + " \n");

  Frames(5);
  Wheel(1);
  ASSERT_TRUE(s->Comforts().BacklogOpen());
  EXPECT_EQ(s->Comforts().BacklogLast(), 2);
  // Remembered so that the frames run with the backlog open can be shown to leave the reveal where
  // it was.
  const int revealed = s->Counters().revealed;
  Press();
  Frames(40);
  EXPECT_EQ(s->Page().currentPage, 3) << "no page turns while the backlog is open";
  EXPECT_EQ(s->Counters().revealed, revealed) << "and no timer runs";
  Wheel(1);
  EXPECT_EQ(s->Comforts().BacklogLast(), 2) << "three pages fit the screen: nothing older to scroll to";
  Wheel(-1);
  EXPECT_FALSE(s->Comforts().BacklogOpen()) << "scrolling past the newest page closes it";

  Key(platform::key::PageUp);
  ASSERT_TRUE(s->Comforts().BacklogOpen());
  Key(platform::key::X);
  EXPECT_FALSE(s->Comforts().BacklogOpen());
  EXPECT_EQ(s->Page().currentPage, 3);
}

TEST_F(StoryComfortsTest, AutoAdvanceWaitsLongerForLongerPages) {
  const std::string two = std::string(kLineA) + "\n" + kLineB;
  WriteStory(4, Script({{.left = 0, .text = kLineB}, {.left = 0, .text = two}, {.left = 0, .text = kLineA}}));
  gm().SetFadeLevel(0);
  // Set before Start, so the scene comes up with auto-advance already on.
  gm().Preferences().storyAutoAdvance = true;
  CAdvScene* s = Start(4);
  ASSERT_TRUE(s->Comforts().AutoOn());
  ASSERT_EQ(s->Page().textLength, 30);
  ASSERT_GT(FramesUntilRevealed(s, 200), 0);
  // Once the text is out: 60 frames, and 2 more per unit of text.
  int frames = 0;
  // The limit only keeps the loop from running forever; a page that never turned would fail the
  // exact count below.
  while (s->Page().currentPage == 0 && frames < 1000) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 60 + 2 * 30);
  ASSERT_EQ(s->Page().textLength, 60);
  ASSERT_GT(FramesUntilRevealed(s, 400), 0);
  frames = 0;
  while (s->Page().currentPage == 1 && frames < 1000) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 60 + 2 * 60);

  // A toggles it off: the page then waits for the player.
  Key(platform::key::A);
  EXPECT_FALSE(s->Comforts().AutoOn());
  // With auto-advance on, this one-line page would need 90 frames of reveal and 120 of waiting, so
  // 600 frames leave ample time for a wrong turn to show.
  Frames(600);
  EXPECT_EQ(s->Page().currentPage, 2);
}

TEST_F(StoryComfortsTest, AutoAdvanceIsOffUnlessThePreferenceSaysOn) {
  WriteStory(4, Script({{.left = 0, .text = kLineB}, {.left = 0, .text = kLineA}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  EXPECT_FALSE(s->Comforts().AutoOn());
  Frames(600);
  EXPECT_EQ(s->Page().currentPage, 0);
}

TEST_F(StoryComfortsTest, TextSpeedSetsFramesPerUnit) {
  struct Case {
    int speed;
    int frames;  // until a one-line page (30 units) is all out, the frame that builds the scene included
  } cases[] = {{CPreferences::kTextSlow, 180},
               {CPreferences::kTextNormal, 90},
               {CPreferences::kTextFast, 30},
               {CPreferences::kTextInstant, 1}};
  WriteStory(4, Script({{.left = 0, .text = kLineB}}));
  for (const Case& c : cases) {
    gm().SetFadeLevel(0);
    // The speeds come to 6, 3 and 1 frames a unit, and instant shows everything in the first
    // frame.
    gm().Preferences().storyTextSpeed = c.speed;
    CAdvScene* s = Start(4);
    ASSERT_EQ(s->Page().textLength, 30);
    // The frame that builds the scene counts as 1. At instant speed the text is out by then, and
    // the helper must not be called, because it runs at least one frame and would make the result
    // 2.
    const int frames = s->Counters().revealed >= 30 ? 1 : 1 + FramesUntilRevealed(s, 400);
    EXPECT_EQ(frames, c.frames) << "speed " << c.speed;
  }
}

TEST_F(StoryComfortsTest, HoldingSkipPassesOnlyPagesReadInAnEarlierPlay) {
  WriteStory(4, Script({{.left = 0, .text = kLineA},
                        {.left = 0, .text = kLineB},
                        {.left = 0, .text = kLineA},
                        {.left = 0, .text = kLineB}}));
  gm().Preferences().storySkip = CPreferences::kSkipRead;
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  app_->hp.input.SetKey(platform::key::LCtrl, true);
  // Far longer than the 30 frames after which a hold starts to skip, so it is the unread page that
  // stops it.
  Frames(120);
  EXPECT_EQ(s->Page().currentPage, 0) << "a page never read stops the skip";
  app_->hp.input.SetKey(platform::key::LCtrl, false);
  Frames(2);
  NextPage();
  NextPage();
  ASSERT_EQ(s->Page().currentPage, 2);  // pages 0 and 1 have been read

  // A later play of the same story (the record is written when the scene goes, and read when it starts).
  gm().SetFadeLevel(0);
  s = Start(4);
  const std::string script = story::StoryFileForNumber(4);
  // One digit for each page, under the script's file name without its folders. There are three 1s
  // because page 2 counts as read from being shown, although it was never turned.
  EXPECT_EQ(testing_support::ReadFile(dir_ / "DATA/SAVE/ReadPages.txt"),
            script.substr(script.find_last_of('/') + 1) + "=111\n");
  EXPECT_TRUE(s->Comforts().PageWasRead());
  app_->hp.input.SetKey(platform::key::LCtrl, true);
  // Long enough to pass the three read pages, with plenty of frames left in which page 3 must
  // hold.
  Frames(150);
  EXPECT_EQ(s->Page().currentPage, 3) << "the three read pages pass, the unread fourth stops the skip";
  app_->hp.input.SetKey(platform::key::LCtrl, false);
}

TEST_F(StoryComfortsTest, SkipAllKeepsTheHoldRuleForUnreadPages) {
  WriteStory(4, Script({{.left = 0, .text = kLineA}, {.left = 0, .text = kLineB}, {.left = 0, .text = kLineA}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);  // the default preference skips all
  app_->hp.input.SetKey(platform::key::LCtrl, true);
  // The skip begins after 30 frames held, and the remaining ones carry it over two pages. The key
  // is let go on the last page, before the story is left.
  Frames(40);
  EXPECT_EQ(s->Page().currentPage, 2);
  app_->hp.input.SetKey(platform::key::LCtrl, false);
}

TEST_F(StoryComfortsTest, HidingTheBoxLastsUntilTheNextInput) {
  WriteStory(4, Script({{.left = 0, .plate = 0, .text = kLineA}, {.left = 0, .text = kLineB}}));
  gm().SetFadeLevel(0);
  CAdvScene* s = Start(4);
  // A one-line page is fully out after 90 frames, so the final press below turns the page at once.
  Frames(100);
  const auto windowDraws = [&] {
    int n = 0;
    // The window is recognised by the part of the texture drawn, 985 wide and 288 high, not by the
    // texture's own size.
    for (const auto& d : LastFrame().sprites) n += d.srcRight - d.srcLeft == 985 && d.srcBottom == 288;
    return n;
  };
  ASSERT_EQ(windowDraws(), 1);
  Key(platform::key::H);
  ASSERT_TRUE(s->Comforts().BoxHidden());
  EXPECT_EQ(windowDraws(), 0);
  Press();
  EXPECT_FALSE(s->Comforts().BoxHidden());
  EXPECT_EQ(s->Page().currentPage, 0) << "the input that brings the box back does nothing else";
  EXPECT_EQ(windowDraws(), 1);
  Press();
  EXPECT_EQ(s->Page().currentPage, 1);
}

// On a device that holds texels the story makes textures of the cast's sheets its script shows, and only
// checks the others; a page that shows someone else after all (the script changed under the scene) loads
// that character's sheets as it is read. (Headless every sheet is loaded, as SpriteTest shows.)
TEST_F(AdvSceneTest, OnlyTheSheetsTheScriptShowsBecomeTexturesOnADeviceThatHoldsTexels) {
  WriteStory(4, Script({{.left = 0, .right = 90, .text = kLineA}, {.left = 7, .leftEmotion = 1, .text = kLineB}}));
  gm().SetFadeLevel(0);
  // Must come before Start, because the scene decides which sheets become textures while it loads.
  app_->hp.render.SetHoldsTexels(true);
  const gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
  // Taken before the story loads, so the sums below measure only what the story adds to the cache.
  const std::size_t before = keep.Bytes();
  CAdvScene* s = Start(4);
  ASSERT_NE(s, nullptr);
  // The 7 sheets every story loads; the bodies of 0, 7 and the crowd's 90; the speakers of 0 and 7; face
  // sheets 1 and 7; the balloons. Not the other 35.
  const std::size_t always = (1024 * 768 + 985 * 288 + 560 * 400 + 2 * 320 * 320 + 768 * 320 + 128 * 32) * 4;
  // Four bytes a pixel: 1572864 bytes for a body, 8912896 for a face sheet and 12386304 for the
  // balloons. Speaker bodies have the size of a body, so three bodies and two speakers make five.
  const std::size_t body = 512 * 768 * 4, face = 2048 * 1088 * 4, balloons = 2304 * 1344 * 4;
  EXPECT_EQ(keep.Bytes() - before, always + 5 * body + 2 * face + balloons);
  for (const std::string& l : app_->trace.lines) EXPECT_EQ(l.find("ﾃｸｽﾁｬの作成に失敗"), std::string::npos) << l;

  // Page 1 now shows Sofi (2, face sheet 3) instead of 7: her body, speaker body and face sheet load.
  WriteStory(4, Script({{.left = 0, .right = 90, .text = kLineA}, {.left = 2, .leftEmotion = 1, .text = kLineB}}));
  // About 20 of the 30 units are out after 60 frames, so the first press reveals the rest and the
  // second turns the page. The scene reads page 1 from the rewritten file at that moment.
  Frames(60);
  Press();
  Press();
  ASSERT_EQ(s->Page().currentPage, 1);
  EXPECT_EQ(s->Page().leftCharacter, 2);
  // Nothing is released: the sheets of character 7, loaded at the start, stay counted beside the
  // three new ones.
  EXPECT_EQ(keep.Bytes() - before, always + 7 * body + 3 * face + balloons);
  Frames(3);
  ASSERT_FALSE(LastFrame().sprites.empty());
  // A texture of 0 would mean a sprite drawn without its picture, as if the late sheets had not
  // been loaded.
  for (const auto& d : LastFrame().sprites) EXPECT_NE(d.texture, 0u);
}
