// The town map: calendar stories, payment, banner and autosave, the map's choices and refusals, the help
// viewer and the final stretch.
#include <gtest/gtest.h>

#include <filesystem>

#include "save/SaveBlock.h"
#include "scenes/SelectScene.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

TEST(SelectBackground, ByTimeWeatherAndDay) {
  struct Case {
    int time, weather, day;
    const char* file;
  } cases[] = {
      {0, 0, 1, "field.bxa"},   {1, 0, 1, "field2.bxa"},  {2, 0, 1, "field3.bxa"},  {0, 2, 1, "field4.bxa"},
      {1, 2, 59, "field4.bxa"}, {2, 2, 80, "field5.bxa"}, {0, 1, 60, "field6.bxa"}, {1, 0, 79, "field6.bxa"},
      {2, 0, 60, "field7.bxa"}, {2, 2, 79, "field7.bxa"}, {0, 2, 70, "field8.bxa"}, {1, 1, 1, "field2.bxa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(CSelectScene::BackgroundFile(c.time, c.weather, c.day)),
              std::string("DATA/Sprite/") + c.file)
        << c.time << " " << c.weather << " " << c.day;
  }
}

TEST(SelectRefusals, ClosedPlacesByTimeAndDay) {
  // place, time, day, final mode, refused
  struct Case {
    int place, time, day;
    bool finalMode, refused;
  } cases[] = {
      {2, 2, 10, false, true},  {3, 2, 10, false, true},  {4, 2, 10, false, true},  {5, 2, 10, false, true},
      {6, 2, 10, false, false}, {0, 2, 10, false, false}, {1, 2, 10, false, false}, {4, 0, 3, false, true},
      {4, 0, 4, false, false},  {6, 0, 10, false, true},  {6, 1, 10, true, false},  {2, 1, 10, false, false},
      {7, 2, 10, false, false}, {8, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSelectScene::Refused(c.place, c.time, c.day, c.finalMode), c.refused)
        << "place " << c.place << " time " << c.time << " day " << c.day;
  }
}

namespace {

class SelectTest : public front_end_test::FrontEndTest {
 protected:
  const SelectState& S() { return SceneAs<CSelectScene>()->State(); }
  int32_t& Slot(int i) { return gm().Slot(i); }
  // A started game whose record the test sets before the map is built.
  void Prepare() {
    Start(1, 0);
    gm().StartNewGame();
    Slot(DayCount) = 14;
    Slot(Flag(kFlagGuildIntroduced)) = 1;
  }
  void Open(int32_t argument = 0) {
    gm().RequestScene(3, argument);
    Run(1);
    ASSERT_NE(SceneAs<CSelectScene>(), nullptr);
  }
  // Opened on a day already begun: no banner, no autosave; runs until the map takes input.
  void OpenOnMap() {
    Slot(NewDay) = 0;
    Open();
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2 && S().inputWait == 0; }, 100));
  }
  void ClickAt(int x, int y) {
    Pointer(x, y);
    Run(1);
    Click(0);
    Run(3);
  }
  void ClickPlace(int place) {
    static const int kCentre[9][2] = {{630, 360}, {589, 408}, {348, 568}, {674, 543}, {926, 535},
                                      {205, 266}, {367, 369}, {74, 200},  {74, 252}};
    ClickAt(kCentre[place][0], kCentre[place][1]);
  }
  static std::string SceneLine(int id, int32_t argument) {
    char text[64];
    std::snprintf(text, sizeof text, "scene %d 0x%08X", id, static_cast<uint32_t>(argument));
    return text;
  }
  // The scene change waiting for the next frame, as its trace line will read; empty when none.
  std::string Requested() {
    return gm().ChangeRequested() ? SceneLine(gm().RequestedId(), gm().RequestedArgument()) : "";
  }
};

}  // namespace

TEST_F(SelectTest, CalendarStoryOnItsDay) {
  struct Case {
    int day, money;
    int flag, flagValue;
    int32_t argument;  // 0: none requested
  } cases[] = {
      {3, 500, 0, 0, 38},                           // short of the payment: story 38 instead of 37
      {3, 1000, 0, 0, 37},   {3, 999, 0, 0, 38},   // the payment without upgrades is 1000
      {3, 10000, 0, 0, 37},   {4, 10000, 2, 1, 0},  // already played
      {5, 10000, 219, 1, 0},                        // the guild has been introduced
      {5, 10000, 219, 0, 41}, {17, 10000, 5, 0, 0}, {17, 10000, 5, 1, 33}, {100, 10000, 0, 0, 31},
  };
  for (const Case& c : cases) {
    Prepare();
    Slot(DayCount) = c.day;
    Slot(Money) = c.money;
    if (c.flag) Slot(Flag(c.flag)) = c.flagValue;
    Slot(NewDay) = 1;
    Open(1);
    if (c.argument) {
      EXPECT_EQ(Requested(), SceneLine(8, c.argument)) << "day " << c.day;
      EXPECT_TRUE(S().storyPending);
    } else {
      EXPECT_EQ(Requested(), "") << "day " << c.day;
    }
    app_.reset();
  }
}

TEST_F(SelectTest, NoCalendarStoryWhenTheDayHasAlreadyBegun) {
  Prepare();
  Slot(DayCount) = 7;
  Slot(NewDay) = 0;
  Open();
  EXPECT_EQ(Requested(), "");
}

TEST_F(SelectTest, ShortOfThePaymentTheStoryTakesOverAndTheMapMusicNeverStarts) {
  Prepare();
  Slot(DayCount) = 13;
  Slot(Flag(kFlagPaymentDue)) = 1;
  Slot(Money) = 999;
  Open();
  EXPECT_EQ(Requested(), "scene 8 0x00000027");  // story 39
  EXPECT_EQ(Count("mci open DATA/Sound/Town.wav alias BGM type mpegvideo "), 0);
  app_.reset();
  Prepare();
  Slot(DayCount) = 23;
  Slot(Flag(kFlagPaymentDue)) = 1;
  Slot(Flag(217)) = 1;
  Slot(Money) = 0;
  Open();
  EXPECT_EQ(Requested(), "scene 8 0x00000028");  // story 40
}

TEST_F(SelectTest, PaymentSucceedsAndLeavesZero) {
  Prepare();
  Slot(DayCount) = 13;
  Slot(Flag(kFlagPaymentDue)) = 1;
  Slot(Money) = 1000;
  OpenOnMap();
  ASSERT_TRUE(RunUntil([&] { return S().dialogAlpha == 255; }, 100));
  Press(key::Z);
  ASSERT_TRUE(RunUntil([&] { return S().paymentTimer == 1; }, 10));
  Run(58);
  EXPECT_EQ(Slot(Money), 1000);  // paid when the timer reaches 60
  Run(1);
  EXPECT_EQ(S().paymentTimer, 60);
  EXPECT_EQ(Slot(Money), 0);
  Press(key::Z);  // too early to close
  Run(5);
  EXPECT_EQ(S().dialogClose, 0);
  ASSERT_TRUE(RunUntil([&] { return S().paymentTimer > 101; }, 100));
  Press(key::Z);
  ASSERT_TRUE(RunUntil([&] { return Slot(Flag(kFlagPaymentDue)) == 0; }, 100));
  EXPECT_EQ(Slot(Money), 0);
  EXPECT_EQ(S().dialogAlpha, 0);
}

TEST_F(SelectTest, BannerThenDialogsThenTheAutosaveOncePerDay) {
  Prepare();
  Slot(DayCount) = 14;
  Slot(MarketEvent) = 1;
  Slot(Flag(kFlagMarketEventStarted)) = 1;
  Slot(NewDay) = 1;
  Open(1);
  ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 100));
  // Drop 30 frames, fade in 64, scroll 40, fade out 51.
  Run(30);
  EXPECT_EQ(S().bannerDrop, 0);
  EXPECT_EQ(S().bannerAlpha, 0);
  Run(64);
  EXPECT_EQ(S().bannerAlpha, 255);
  Run(40);
  EXPECT_EQ(S().bannerScroll, -600);
  Run(50);
  EXPECT_FALSE(SceneAs<CSelectScene>()->BannerDone());
  EXPECT_EQ(S().dialogAlpha, 0);
  Run(1);
  EXPECT_TRUE(SceneAs<CSelectScene>()->BannerDone());
  // The market-event dialog fades and slides in, closes on confirm; no save before that.
  ASSERT_TRUE(RunUntil([&] { return S().dialogAlpha == 255 && S().dialogSlide == 0; }, 200));
  Run(20);
  EXPECT_EQ(Count("write DATA/SAVE/autosave.sav"), 0);
  Press(key::Z);
  ASSERT_TRUE(RunUntil([&] { return Slot(Flag(kFlagMarketEventStarted)) == 0; }, 60));
  EXPECT_EQ(S().dialogSlide, 512);
  Run(3);
  EXPECT_EQ(Count("write DATA/SAVE/autosave.sav"), 1);
  EXPECT_EQ(Slot(NewDay) & 0xFF, 0);
  EXPECT_TRUE(std::filesystem::exists("DATA/SAVE/autosave.sav"));
  // Back on the map the same day: no second autosave.
  gm().RequestScene(3, 0);
  Run(200);
  EXPECT_EQ(Count("write DATA/SAVE/autosave.sav"), 1);
}

TEST_F(SelectTest, AtNightTheDayPlacesBeepAndTheTavernLeadsToPoolThree) {
  Prepare();
  Slot(TimeOfDay) = 2;
  OpenOnMap();
  EXPECT_EQ(Count("mci open DATA/Sound/nighttown.wav alias BGM type mpegvideo "), 1);
  for (int place : {2, 3, 4, 5}) {
    const int before = Count(kBeep);
    ClickPlace(place);
    EXPECT_EQ(S().hovered, place);
    EXPECT_EQ(Count(kBeep), before + 1) << "place " << place;
    EXPECT_EQ(S().phase, 2);
  }
  ClickPlace(6);
  EXPECT_EQ(S().phase, 0);
  EXPECT_EQ(S().destination, 8);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 8; }, 80));
  EXPECT_EQ(Count("scene 8 0x00000300"), 1);
}

TEST_F(SelectTest, QuestOfficeBeepsBeforeDayFourAndOpensFromIt) {
  Prepare();
  Slot(DayCount) = 3;
  OpenOnMap();
  ClickPlace(4);
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_EQ(S().inputWait, 2);
  app_.reset();
  Prepare();
  Slot(DayCount) = 4;
  Slot(Flag(2)) = 1;
  OpenOnMap();
  ClickPlace(4);
  ASSERT_TRUE(RunUntil([&] { return !Requested().empty(); }, 80));
  EXPECT_EQ(Requested(), "scene 9 0x00000100");
}

TEST_F(SelectTest, EveryDestinationByDay) {
  struct Case {
    int place;
    const char* scene;
  } cases[] = {
      {0, "scene 5 0x00000000"}, {2, "scene 4 0x00000000"}, {7, "scene 7 0x00000101"},
      {8, "scene 7 0x00000100"}, {1, "scene 8 0x00000100"}, {3, "scene 6 0x00000000"},
  };
  for (const Case& c : cases) {
    Prepare();
    OpenOnMap();
    ClickPlace(c.place);
    EXPECT_EQ(S().phase, 0) << c.place;
    ASSERT_TRUE(RunUntil([&] { return !Requested().empty(); }, 80));
    EXPECT_EQ(Requested(), c.scene) << "place " << c.place;
    app_.reset();
  }
}

TEST_F(SelectTest, GuildStoriesComeBeforeTheGuild) {
  struct Case {
    int played[2];
    int unset;  // flag cleared, 0 none
    const char* scene;
  } cases[] = {
      {{0, 0}, 219, "scene 8 0x00000006"},  // the guild not introduced yet
      {{1, 0}, 0, "scene 8 0x00000007"},    // story 1 played, 7 and 3 not
      {{1, 3}, 0, "scene 6 0x00000000"},   {{21, 0}, 0, "scene 8 0x00000044"},  // story 68
      {{30, 0}, 0, "scene 8 0x00000046"},                                       // story 70
  };
  for (const Case& c : cases) {
    Prepare();
    for (int f : c.played) {
      if (f) Slot(Flag(f)) = 1;
    }
    if (c.unset) Slot(Flag(c.unset)) = 0;
    OpenOnMap();
    ClickPlace(3);
    ASSERT_TRUE(RunUntil([&] { return !Requested().empty(); }, 80));
    EXPECT_EQ(Requested(), c.scene);
    app_.reset();
  }
}

TEST_F(SelectTest, KeysCycleThePlacesAndSaveAndLoadHaveTheirOwnKeys) {
  Prepare();
  OpenOnMap();
  Press(key::Down);
  Run(2);
  EXPECT_EQ(S().hovered, 0);
  EXPECT_GT(S().wheelWait, 0);
  Press(key::Up);  // wheelWait still running: no move
  Run(2);
  EXPECT_EQ(S().hovered, 0);
  Run(5);
  Press(key::Up);
  Run(2);
  EXPECT_EQ(S().hovered, 6);  // 0 wraps to 6
  Run(6);
  app_->gm().SetWheel(-1);  // wheel down
  Run(1);
  EXPECT_EQ(S().hovered, 0);  // 6 wraps to 0
  Run(6);
  Press(key::C);  // load
  Run(3);
  EXPECT_EQ(S().destination, 3);
  EXPECT_EQ(S().phase, 0);
}

TEST_F(SelectTest, HelpPagesFromTheArgumentBeforeTheMap) {
  Prepare();
  Slot(NewDay) = 0;
  Open(3);  // help set 1, two pages
  EXPECT_TRUE(S().helpOpen);
  EXPECT_EQ(S().helpPages, 2);
  ASSERT_TRUE(RunUntil([&] { return S().helpSize == 255; }, 200));
  Run(2);
  Press(key::X);  // not on the first page
  Run(3);
  EXPECT_TRUE(S().helpOpen);
  Press(key::Right);
  Run(3);
  EXPECT_EQ(S().helpPage, 1);
  Run(12);
  // The next button is not offered on the last page: hovering it is hovering nothing.
  Pointer(610, 650);
  Run(2);
  EXPECT_EQ(S().hovered, -1);
  Press(key::Right);
  Run(3);
  EXPECT_EQ(S().helpPage, 1);
  ClickAt(500, 650);  // close
  EXPECT_FALSE(S().helpOpen);
  EXPECT_EQ(S().hovered, -1);
  Press(key::Down);
  Run(3);
  EXPECT_EQ(S().hovered, 0);  // the map takes input now
}

TEST_F(SelectTest, FinalStretchCyclesOnlyTheOpenStories) {
  Prepare();
  Slot(Flag(13)) = 1;
  Slot(Flag(14)) = 1;  // story 14 (place 1) played; 15 (place 5) and 16 (place 6) open
  OpenOnMap();
  EXPECT_TRUE(S().finalMode);
  EXPECT_EQ(S().eventIcon[0], -1);
  EXPECT_EQ(S().eventStory[2], 15);
  EXPECT_EQ(S().eventStory[3], 16);
  Press(key::Down);
  Run(2);
  EXPECT_EQ(S().hovered, 5);
  Run(6);
  Press(key::Down);
  Run(2);
  EXPECT_EQ(S().hovered, 6);
  Run(6);
  Press(key::Down);
  Run(2);
  EXPECT_EQ(S().hovered, 5);
  // Place 6 is open by day in the final stretch and leads to its story.
  Run(6);
  Press(key::Down);
  Run(2);
  Press(key::Z);
  Run(2);
  ASSERT_TRUE(RunUntil([&] { return !Requested().empty(); }, 80));
  EXPECT_EQ(Requested(), "scene 8 0x00000010");
  app_.reset();
  // With all three played, story 17 starts before the map is shown.
  Prepare();
  for (int f : {13, 14, 15, 16}) Slot(Flag(f)) = 1;
  Open();
  EXPECT_EQ(Requested(), "scene 8 0x00000011");
}

TEST_F(SelectTest, OptionalEventsFollowTheirDayWindows) {
  Prepare();
  Slot(Flag(4)) = 1;
  Slot(DayCount) = 23;  // story 53's window (12-22) has passed; story 54 (15-25) is next
  OpenOnMap();
  EXPECT_EQ(S().eventStory[0], 54);
  EXPECT_EQ(S().eventIcon[0], 3);
  EXPECT_EQ(S().eventIcon[1], -1);
  EXPECT_EQ(S().eventIcon[3], -1);  // slot 3 only at night
  ClickPlace(1);
  ASSERT_TRUE(RunUntil([&] { return !Requested().empty(); }, 80));
  EXPECT_EQ(Requested(), "scene 8 0x00000036");
  app_.reset();
  Prepare();
  Slot(DayCount) = 30;
  Slot(TimeOfDay) = 2;
  OpenOnMap();
  EXPECT_EQ(S().eventStory[3], 58);
  EXPECT_EQ(S().eventStory[0], 55);
}
