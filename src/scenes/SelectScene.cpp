/*
 * Runs the town map, from which the player visits places, meets story events and saves or loads.
 * LoadScene first decides from the game's state whether a story takes over at once, and otherwise
 * fills the event slots that both the markers and the later choice of scene read. Action fades in,
 * lets one layer at a time take input (banner, dialogs, help, autosave, map) and, once a
 * destination is set, fades out and hands over in RunLeaving. Draw follows the same priorities.
 * The hovered field is shared by the map and the help viewer, so it is reset to -1 when the help
 * closes.
 */
#include "scenes/SelectScene.h"

#include <algorithm>
#include <vector>

#include "game/DayDisplay.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/ui/MarketEventPicture.h"

namespace {

using namespace slot;

constexpr uint32_t kKey = 0xFF00FF00u;

using Rect = SelectRect;
constexpr const Rect* kPlaces = CSelectScene::kPlaces;
constexpr int kListX = 908, kListY = 65, kListStep = 35, kListW = 112, kListH = 26;
// Row r belongs to place r. Row 0 starts at y 65 and row 6 at 65 + 210 = 275, which ends above the
// name plate at y 318.
constexpr Rect ListRow(int r) { return {kListX, kListY + kListStep * r, kListW, kListH}; }

// Where the character marker of each event slot stands.
constexpr int kMarkerX[4] = {557, 695, 257, 402};
constexpr int kMarkerY[4] = {300, 483, 209, 320};

// Help pages: the first texture of each set and the files in texture order.
constexpr int kHelpBase[3] = {0, 4, 6};
// Base and count must match the file list: set 0 uses textures 0 to 3, set 1 textures 4 and 5, and
// set 2 texture 6.
constexpr int kHelpCount[3] = {4, 2, 1};
constexpr const char* kHelpFiles[7] = {"DATA/Sprite/tutorial_0001.pxa", "DATA/Sprite/tutorial_0002.pxa",
                                       "DATA/Sprite/tutorial_0003.pxa", "DATA/Sprite/tutorial_0004.pxa",
                                       "DATA/Sprite/tutorial_0101.pxa", "DATA/Sprite/tutorial_0102.pxa",
                                       "DATA/Sprite/tutorial_0201.pxa"};
constexpr Rect kHelpPrevious = {388, 637, 40, 40}, kHelpNext = {596, 637, 40, 40},
               kHelpClose = {447, 637, 130, 40};

// Dialog hit areas on screen.
constexpr Rect kDialogClose = {352, 414, 320, 25};
constexpr Rect kPayButton = {822, 382, 180, 180};

// Optional events: slot 0 takes the first entry that holds; slot 3 (at night) likewise from its own list.
struct OptionalEvent {
  // Both day limits are inclusive, and needsPlayed names a story whose played flag must already be
  // set.
  int story, icon, firstDay, lastDay, needsPlayed;  // needsPlayed 0: no other story needed
};
// Order matters because the day ranges overlap. On day 20, with story 4 played, both 53 and 54
// fit; 53 is offered until it has been played, and then 54.
constexpr OptionalEvent kSlot0Events[] = {
    {53, 2, 12, 22, 4},  {54, 3, 15, 25, 4},  {55, 10, 23, 33, 0},  {56, 3, 24, 34, 0},  {57, 5, 26, 36, 0},
    {60, 10, 40, 50, 0}, {62, 9, 50, 60, 58}, {63, 5, 53, 63, 59},  {64, 3, 60, 70, 61}, {65, 2, 65, 75, 53},
    {66, 9, 69, 79, 62}, {71, 6, 73, 83, 0},  {72, 11, 85, 95, 71},
};
// Story 61 depends on 56, which is offered through the slot 0 list, so the two tables are linked.
constexpr OptionalEvent kSlot3Events[] = {{58, 9, 28, 48, 0}, {59, 5, 38, 58, 0}, {61, 3, 44, 64, 56}};

// A story's number is also the number of its played flag.
bool Played(const int32_t* s, int story) { return s[Flag(story)] != 0; }

int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A story number travels in the last place of the argument and a pool number in the third, with
// the other places left at 0.
int32_t Story(int story) { return CGameManager::PackSceneArgument(0, 0, 0, story); }
int32_t Pool(int pool) { return CGameManager::PackSceneArgument(0, 0, pool, 0); }

}  // namespace

CSelectScene::CSelectScene(int32_t argument) {
  CGameManager* gm = CGameManager::Instance();
  // The game's flag is copied because RunAutosave clears it while this scene is still running; the
  // banner code goes on reading the copy.
  s_.newDay = s_.autosavePending = static_cast<uint8_t>(gm->Slot(NewDay) & 0xFF);
  const int byte0 = argument & 0xFF;
  if (byte0 >= 2 && byte0 <= 4) {
    // Arguments 2 to 4 open the map with a help set showing: 3, for example, gives set 1 with two
    // pages.
    s_.helpSet = byte0 - 2;
    s_.helpOpen = 1;
    s_.helpPages = kHelpCount[s_.helpSet];
  }
  Construct();
}

CSelectScene::~CSelectScene() {
  for (TextureRecord* t :
       {&background_, &parts_, &parts3_, &parts4_, &bar_, &help_, &dayStart_, &tutorialParts_}) {
    CSprite::ReleaseTexture(*t);
  }
  for (TextureRecord& t : helpPagesTex_) CSprite::ReleaseTexture(t);
}

// Days 60 to 79 have pictures of their own, with a single one for night whatever the weather. By
// day, weather 2 outranks the time, so morning and afternoon then share a picture.
const char* CSelectScene::BackgroundFile(int32_t timeOfDay, int32_t weather, int32_t day) {
  const bool wet = weather == 2;
  const bool late = day >= 60 && day <= 79;
  if (timeOfDay == 2) {
    if (late) return "DATA/Sprite/field7.bxa";
    return wet ? "DATA/Sprite/field5.bxa" : "DATA/Sprite/field3.bxa";
  }
  if (late) return wet ? "DATA/Sprite/field8.bxa" : "DATA/Sprite/field6.bxa";
  if (wet) return "DATA/Sprite/field4.bxa";
  return timeOfDay == 1 ? "DATA/Sprite/field2.bxa" : "DATA/Sprite/field.bxa";
}

// Returns the story tied to the current day, or 0 for none. It does not check whether that story
// was already played; LoadScene does.
int CSelectScene::CalendarStory(const int32_t* s, int32_t paymentAmount) {
  switch (s[DayCount]) {
    case 3:
      // Money equal to the amount counts as enough, as in LoadScene's own payment check.
      return s[Money] < paymentAmount ? 38 : 37;
    case 4:
      return 2;
    case 5:
      return s[Flag(kFlagGuildIntroduced)] == 0 ? 41 : 0;
    case 7:
      return 1;
    case 12:
      return 3;
    case 17:
      return s[Flag(5)] == 1 ? 33 : 0;
    case 20:
      return 9;
    case 22:
      return 10;
    case 26:
      return 11;
    case 31:
      return 12;
    case 34:
      return 13;
    case 37:
      return 18;
    case 40:
      return 32;
    case 42:
      return 19;
    case 48:
      return 20;
    case 52:
      return 21;
    case 57:
      return 22;
    case 66:
      return 25;
    case 74:
      return 26;
    case 79:
      return 27;
    case 95:
      return 30;
    case 100:
      return 31;
    default:
      return 0;
  }
}

// Choose and DrawMap both ask this method, so a place is greyed exactly by the rule that refuses
// it. Place 6 works the other way round from the rest: it opens at night, or at any time in final
// mode.
bool CSelectScene::Refused(int place, int32_t timeOfDay, int32_t day, bool finalMode) {
  const bool night = timeOfDay == 2;
  switch (place) {
    case 2:
    case 3:
    case 5:
      return night;
    case 4:
      return night || day < 4;
    case 6:
      return !night && !finalMode;
    default:
      return false;
  }
}

void CSelectScene::LoadScene() {
  CGameManager* gm = CGameManager::Instance();
  gm->RefreshSettings();
  const int32_t* s = gm->Block().State;

  sprite_ = std::make_unique<CSprite>();
  std::vector<SpriteSheet> sheets = {
      {BackgroundFile(s[TimeOfDay], s[WeatherToday], s[DayCount]), 1024, 768, &background_, kKey},
      {"DATA/Sprite/MapParts.pxa", 560, 576, &parts_, kKey},
      {"DATA/Sprite/MapParts3.pxa", 1420, 1024, &parts3_, kKey},
      {"DATA/Sprite/MapParts4.pxa", 640, 840, &parts4_, kKey},
      {"DATA/Sprite/Bar.pxa", 1024, 40, &bar_, kKey},
      {"DATA/Sprite/Help.pxa", 1920, 600, &help_, kKey},
      {"DATA/Sprite/DayStart.pxa", 736, 600, &dayStart_, kKey},
      {"DATA/Sprite/TutorialParts.pxa", 1500, 1000, &tutorialParts_, kKey}};
  // The textures keep the order of kHelpFiles, because DrawHelp finds a page by adding its number
  // to the set's base.
  for (int i = 0; i < 7; ++i) sheets.push_back({kHelpFiles[i], 960, 650, &helpPagesTex_[i], kKey});
  sprite_->LoadTextures(sheets);
  s_.hovered = -1;

  // Must be known before CalendarStory and the payment check below, which both compare the money
  // with it.
  s_.paymentAmount = CDayDisplay::PaymentAmount(s);

  // Calendar events fire only on the first entry of a new day.
  if (s_.newDay) {
    const int story = CalendarStory(s, s_.paymentAmount);
    if (story != 0 && !Played(s, story)) {
      s_.storyPending = 1;
      gm->RequestScene(8, Story(story));
    }
  }
  // Final mode lasts from flag 13 being set until flag 17 is. Stories 14, 15 and 16 can be played
  // in any order, and story 17 is requested once all three are done.
  if (s[Flag(13)] == 1 && s[Flag(17)] == 0) {
    s_.finalMode = 1;
    FillFinalSlots(s);
    if (s[Flag(14)] == 1 && s[Flag(15)] == 1 && s[Flag(16)] == 1) {
      s_.storyPending = 1;
      gm->RequestScene(8, Story(17));
    }
  } else {
    FillEventSlots(s);
  }
  // Leaves before the map music is opened. The pending mark also stops Action from fading in, so
  // the map stays covered until the story scene takes over.
  if (s_.storyPending) return;

  // Payment due without the money for it: the story takes over and the map does not open.
  if (s[Flag(kFlagPaymentDue)] == 1 && s[Money] < s_.paymentAmount) {
    gm->RequestScene(8, Story(s[Flag(217)] == 1 ? 40 : 39));
    return;
  }

  const bool night = s[TimeOfDay] == 2;
  const int track = night ? 2 : 1;
  // Both tracks use the name BGM, so whatever holds it is closed before the new file is opened
  // under it.
  music_.Close("BGM");
  music_.Open(night ? "DATA/Sound/nighttown.wav" : "DATA/Sound/Town.wav", "BGM");
  // The settings are written only the first time a track is heard, not on each entry to the map.
  if (gm->Settings()[setting::MusicHeard + track] == 0) {
    gm->MarkMusicHeard(track);
    gm->WriteSettings();
  }
  music_.Play("BGM", 0);
}

// Fills slots 0, 1 and 3 in normal play. A slot without a fitting event keeps its old value, and a
// negative icon is what the drawing and RunLeaving take as no event.
void CSelectScene::FillEventSlots(const int32_t* s) {
  const int32_t day = s[DayCount];
  auto holds = [&](const OptionalEvent& e) {
    return !Played(s, e.story) && day >= e.firstDay && day <= e.lastDay &&
           (e.needsPlayed == 0 || Played(s, e.needsPlayed));
  };
  // Stops at the first match. On day 24, story 54 wins if 4 has been played and 54 has not;
  // otherwise 55 is the next candidate.
  for (const OptionalEvent& e : kSlot0Events) {
    if (holds(e)) {
      s_.eventIcon[0] = e.icon;
      s_.eventStory[0] = e.story;
      break;
    }
  }
  // Story 67 has no last day: it is offered from day 80 until it is played.
  if (!Played(s, 67) && day > 79) {
    s_.eventIcon[1] = 4;
    s_.eventStory[1] = 67;
  }
  if (s[TimeOfDay] == 2) {
    for (const OptionalEvent& e : kSlot3Events) {
      if (holds(e)) {
        s_.eventIcon[3] = e.icon;
        s_.eventStory[3] = e.story;
        break;
      }
    }
  }
}

// The slots match the places that Hoverable leaves open: places 1, 5 and 6 lead to destinations 4,
// 7 and 8, which read slots 0, 2 and 3.
void CSelectScene::FillFinalSlots(const int32_t* s) {
  if (s[Flag(14)] == 0) {
    s_.eventIcon[0] = 2;
    s_.eventStory[0] = 14;
  }
  if (s[Flag(15)] == 0) {
    s_.eventIcon[2] = 3;
    s_.eventStory[2] = 15;
  }
  if (s[Flag(16)] == 0) {
    s_.eventIcon[3] = 9;
    s_.eventStory[3] = 16;
  }
}

// Tests all four counters that RunBanner moves one after another. Until they are finished, Action
// keeps the dialogs and the map waiting.
bool CSelectScene::BannerDone() const {
  return s_.bannerDrop >= 0 && s_.bannerAlpha >= 255 && s_.bannerScroll < -599 && s_.bannerFade <= 0;
}

// ---- per frame -------------------------------------------------------------------------------------------

void CSelectScene::Action() {
  CGameManager* gm = CGameManager::Instance();
  // 1. The map music loops by being restarted when it ends.
  music_.KeepMusicLooping();
  // 2. Counters.
  if (s_.inputWait > 0 && !gm->IsButtonDown(0) && !gm->IsMouseDown(0)) s_.inputWait -= 1;
  s_.tickerX -= 3;
  // A line is 384 wide, so below -384 it has left the screen completely, and the next of the four
  // lines starts at the right edge.
  if (s_.tickerX < -384) {
    s_.tickerX = 1024;
    s_.tickerLine = (s_.tickerLine + 1) % 4;
  }
  if (s_.labelTimer < 256) s_.labelTimer += 1;
  if (s_.wheelWait > 0) s_.wheelWait -= 1;
  // The markers hop: a kick when they are at rest, gravity, and a damped bounce off the ground.
  s_.markerBounce += s_.markerSpeed;
  // A kick of 1 losing 0.05 a frame lifts the marker by about 10 pixels. On the way down below the
  // ground, the speed is reversed at 0.6 of its size, so each hop is lower until the marker rests
  // and is kicked again.
  if (s_.markerBounce > -0.1f && s_.markerBounce < 0.1f && s_.markerSpeed > -0.1f && s_.markerSpeed < 0.1f) {
    s_.markerSpeed = 1.0f;
  } else if (s_.markerBounce < 0.0f && s_.markerSpeed < 0.0f) {
    s_.markerSpeed *= -0.6f;
  } else {
    s_.markerSpeed -= 0.05f;
  }

  if (s_.phase == 1) {
    if (!s_.storyPending) {
      gm->AddFadeLevel(-5);
      if (gm->GetFadeLevel() < 5) s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    // One branch runs per frame, in order of priority, and each layer ends by clearing the
    // condition that selects it. The autosave comes after the dialogs, so it is taken with the
    // payment made and their flags cleared.
    if (s_.newDay && !BannerDone()) {
      RunBanner();
    } else if (gm->Slot(Flag(kFlagMarketEventStarted)) == 1) {
      RunDialog(kFlagMarketEventStarted, kDialogClose.x, kDialogClose.y, kDialogClose.w, kDialogClose.h);
    } else if (gm->Slot(Flag(kFlagFoodSpoiled)) == 1) {
      RunDialog(kFlagFoodSpoiled, kDialogClose.x, kDialogClose.y, kDialogClose.w, kDialogClose.h);
    } else if (gm->Slot(Flag(kFlagPaymentDue)) == 1) {
      RunPayment();
    } else if (s_.helpOpen) {
      RunHelp();
    } else if (s_.autosavePending) {
      RunAutosave();
    } else {
      RunMap();
    }
  } else {
    RunLeaving();
  }
  EndAction();
}

// Each stage starts when the one before has reached its limit: drop in, cross from the old day to
// the new, scroll, fade out. The limits have to agree with those in BannerDone, or the map would
// never get its turn.
void CSelectScene::RunBanner() {
  if (s_.bannerDrop < 0) {
    s_.bannerDrop = std::min(s_.bannerDrop + 20, 0);
  } else if (s_.bannerAlpha < 255) {
    s_.bannerAlpha = std::min(s_.bannerAlpha + 4, 255);
  } else if (s_.bannerScroll >= -599) {
    s_.bannerScroll -= 15;
  } else if (s_.bannerFade > 0) {
    s_.bannerFade = std::max(s_.bannerFade - 5, 0);
  }
}

// Serves both the market event and the spoiled food. The close is accepted only when the frame is
// fully visible and at rest; it then fades for 17 more frames, counting from 15 to 270.
void CSelectScene::RunDialog(int flag, int closeX, int closeY, int closeW, int closeH) {
  CGameManager* gm = CGameManager::Instance();
  s_.dialogAlpha = std::min(s_.dialogAlpha + 3, 255);
  s_.dialogSlide = std::max(s_.dialogSlide - 14, 0);
  if (s_.dialogClose > 0) {
    s_.dialogClose += 15;
    if (s_.dialogClose > 255) {
      // The counters go back to their starting values because the next dialog, perhaps in the very
      // next frame, uses the same ones. Clearing the flag lets Action move on.
      s_.dialogAlpha = 0;
      s_.dialogClose = 0;
      s_.dialogSlide = 512;
      gm->SetFlag(flag, 0);
    }
  } else if (s_.dialogAlpha == 255 && s_.dialogSlide == 0 &&
             (gm->IsButtonPressed(0) ||
              (gm->IsMouseClicked(0) && gm->PointerIn(closeX, closeY, closeW, closeH)))) {
    s_.dialogClose = 15;
  }
}

// Goes through three steps: wait for the pay button with paymentTimer at 0, count frames while the
// payment happens, then fade out through dialogClose.
void CSelectScene::RunPayment() {
  CGameManager* gm = CGameManager::Instance();
  if (s_.paymentTimer == 0) {
    s_.dialogAlpha = std::min(s_.dialogAlpha + 10, 255);
    if (s_.dialogAlpha == 255 &&
        (gm->IsButtonPressed(0) ||
         (gm->IsMouseClicked(0) && gm->PointerIn(kPayButton.x, kPayButton.y, kPayButton.w, kPayButton.h)))) {
      s_.paymentTimer = 1;
    }
    return;
  }
  // Checked before the timer advances, so the timer stands still while the panel fades.
  if (s_.dialogClose > 0) {
    s_.dialogClose += 10;
    if (s_.dialogClose > 250) {
      s_.dialogAlpha = 0;
      s_.dialogClose = 0;
      s_.paymentTimer = 0;
      s_.dialogSlide = 512;
      gm->SetFlag(kFlagPaymentDue, 0);
    }
    return;
  }
  s_.paymentTimer += 1;
  // The test is for equality, and the timer rises by one a frame, so the money is taken exactly
  // once. The panel is still showing then, and the player sees the sum change.
  if (s_.paymentTimer == 60) gm->AddMoney(-s_.paymentAmount);
  if (s_.paymentTimer > 100 && s_.dialogAlpha == 255 && (gm->IsButtonDown(0) || gm->IsMouseClicked(0))) {
    s_.dialogClose = 10;
  }
}

// A set with one page is first and last at once, so it offers the close button alone. Hover codes
// here are 0 previous, 1 next and 2 close.
void CSelectScene::RunHelp() {
  CGameManager* gm = CGameManager::Instance();
  const bool first = s_.helpPage == 0;
  const bool last = s_.helpPage >= s_.helpPages - 1;
  const bool grown = s_.helpSize >= 255;
  s_.helpSize = std::min(s_.helpSize + 5, 255);
  // The buttons answer the pointer once the frame has grown in.
  if (grown && gm->PointerMoved()) {
    int over = -1;
    if (gm->PointerIn(kHelpPrevious.x, kHelpPrevious.y, kHelpPrevious.w, kHelpPrevious.h) && !first) {
      over = 0;
    } else if (gm->PointerIn(kHelpNext.x, kHelpNext.y, kHelpNext.w, kHelpNext.h) && !last) {
      over = 1;
    } else if (gm->PointerIn(kHelpClose.x, kHelpClose.y, kHelpClose.w, kHelpClose.h) && last) {
      over = 2;
    }
    if (over != s_.hovered) {
      s_.hovered = over;
      if (over >= 0) gm->PlaySoundOverlapped("CursorMove");
    }
  }
  // Hovering still works during the wait; clicks, keys and the wheel do not.
  if (s_.inputWait > 0) return;
  auto turn = [&](int step) {
    gm->PlaySound("CursorEnter");
    s_.inputWait = 10;
    s_.helpPage += step;
  };
  if (gm->IsMouseClicked(0) && s_.hovered >= 0) {
    if (s_.hovered == 0 && !first) {
      turn(-1);
      // On reaching the first or last page the button just used disappears, so its hover is
      // dropped with it.
      if (s_.helpPage == 0) s_.hovered = -1;
    } else if (s_.hovered == 1 && !last) {
      turn(+1);
      if (s_.helpPage >= s_.helpPages - 1) s_.hovered = -1;
    } else if (s_.hovered == 2 && last) {
      gm->PlaySound("CursorEnter");
      s_.inputWait = 10;
      s_.helpOpen = 0;
      s_.hovered = -1;
    }
    return;
  }
  // The wheel is read only when its wait has run out, so one turn of it does not skip through
  // several pages.
  const int wheel = s_.wheelWait == 0 ? gm->WheelValue() : 0;
  if ((gm->IsButtonPressed(5) || wheel < 0) && !last) {
    turn(+1);
    s_.wheelWait = 5;
  } else if ((gm->IsButtonPressed(4) || wheel > 0) && !first) {
    turn(-1);
    s_.wheelWait = 5;
  } else if ((gm->IsButtonPressed(1) || gm->IsMouseClicked(1)) && last) {
    s_.inputWait = 10;  // the map does not take the same key as a choice
    s_.helpOpen = 0;
    s_.hovered = -1;
  }
}

// Saves on the third call. Clearing the new-day flag means that entering the map again on the same
// day brings no calendar story, banner or second autosave.
void CSelectScene::RunAutosave() {
  CGameManager* gm = CGameManager::Instance();
  s_.autosaveTimer += 1;
  if (s_.autosaveTimer > 2) {
    gm->SaveGameToFile(kAutosaveFile);
    s_.autosavePending = 0;
    gm->SetNewDay(0);
  }
}

// In final mode a place stays open only until its story is played; places 7 and 8, save and load,
// remain available.
bool CSelectScene::Hoverable(int place) const {
  if (!s_.finalMode) return place >= 0 && place <= 8;
  const int32_t* s = CGameManager::Instance()->Block().State;
  switch (place) {
    case 1:
      return s[Flag(14)] == 0;
    case 5:
      return s[Flag(15)] == 0;
    case 6:
      return s[Flag(16)] == 0;
    case 7:
    case 8:
      return true;
    default:
      return false;
  }
}

void CSelectScene::NewHover(int place) {
  // Returning early for an unchanged place keeps its label from sliding in again with each small
  // pointer move.
  if (place == s_.hovered) return;
  s_.hovered = place;
  if (place < 0) return;
  s_.labelSlide = 300;
  s_.labelAlpha = 0;
  s_.labelTimer = 0;
  CGameManager::Instance()->PlaySoundOverlapped("CursorMove");
}

// Keys reach places 0 to 6 only. Stepping back from 7 or 8 lands on 6, and stepping forward from
// them lands on 0.
void CSelectScene::MoveByKeys(int step) {
  int h = s_.hovered;
  for (int tries = 0; tries < 7; ++tries) {
    if (step < 0) {
      if (h == -1) {
        h = 0;
      } else if (h == 0) {
        h = 6;
      } else {
        h = std::min(h - 1, 6);
      }
    } else {
      h = (h < 0 || h >= 6) ? 0 : h + 1;
    }
    // Final mode skips closed places: going forward from 1 with only story 15 left passes 2, 3 and
    // 4 and stops at 5. Seven tries cover the whole ring, so the loop ends even if nothing is
    // open.
    if (!s_.finalMode || Hoverable(h)) break;
  }
  s_.hovered = h;
  s_.labelSlide = 300;
  s_.labelAlpha = 0;
  s_.labelTimer = 0;
  s_.wheelWait = 5;
  CGameManager::Instance()->PlaySoundOverlapped("CursorMove");
}

void CSelectScene::RunMap() {
  CGameManager* gm = CGameManager::Instance();
  // 1. Pointer.
  if (gm->PointerMoved()) {
    int found = -1;
    // Places on the map are tested before the list, and the first hit wins. Rows exist for 0 to 6
    // only, as save and load are buttons.
    for (int p = 0; p < 9 && found < 0; ++p) {
      if (Hoverable(p) && gm->PointerIn(kPlaces[p].x, kPlaces[p].y, kPlaces[p].w, kPlaces[p].h)) found = p;
    }
    for (int r = 0; r < 7 && found < 0; ++r) {
      const Rect row = ListRow(r);
      if (Hoverable(r) && gm->PointerIn(row.x, row.y, row.w, row.h)) found = r;
    }
    NewHover(found);
  }
  // 2. Keys and wheel.
  if (s_.wheelWait == 0) {
    const int wheel = gm->WheelValue();
    if (gm->IsButtonDown(4) || gm->IsButtonDown(2) || wheel > 0) {
      MoveByKeys(-1);
    } else if (gm->IsButtonDown(5) || gm->IsButtonDown(3) || wheel < 0) {
      MoveByKeys(+1);
    }
  }
  // 3. The label slides and fades in.
  s_.labelSlide = std::max(s_.labelSlide - 20, 0);
  s_.labelAlpha = std::min(s_.labelAlpha + 10, 255);
  // 4-5. A choice, or save and load by their keys.
  if (s_.inputWait != 0) return;
  if (s_.hovered >= 0 && (gm->IsButtonPressed(0) || gm->IsMouseClicked(0))) {
    Choose(s_.hovered);
  } else if (gm->IsButtonPressed(1)) {
    gm->PlaySound("CursorEnter");
    s_.destination = 2;
    s_.phase = 0;
  } else if (gm->IsButtonPressed(7)) {
    gm->PlaySound("CursorEnter");
    s_.destination = 3;
    s_.phase = 0;
  }
}

void CSelectScene::Choose(int place) {
  CGameManager* gm = CGameManager::Instance();
  if (Refused(place, gm->Slot(TimeOfDay), gm->Slot(DayCount), s_.finalMode != 0)) {
    gm->PlaySound("Beep");
    s_.inputWait = 2;
    return;
  }
  // Indexed by place and read by the switch in RunLeaving, so the two have to change together.
  // Place 4, for example, gives destination 5, which requests scene 9.
  constexpr int kDestination[9] = {0, 4, 1, 6, 5, 7, 8, 2, 3};
  if (place == 0 || place == 2) {
    gm->RestartSound("StoreOpen");
  } else {
    gm->PlaySound("CursorEnter");
  }
  s_.destination = kDestination[place];
  s_.phase = 0;
  s_.inputWait = 10;
  // The sale day and a story load the most: their pictures are decoded while the map fades out.
  if (s_.destination == 0) gm->ExpectScene(5, 0);
  // Uses the same expression as destination 4 in RunLeaving, so the pictures decoded ahead belong
  // to the scene requested later.
  if (s_.destination == 4) gm->ExpectScene(8, s_.eventIcon[0] >= 0 ? Story(s_.eventStory[0]) : Pool(1));
}

void CSelectScene::RunLeaving() {
  CGameManager* gm = CGameManager::Instance();
  gm->AddFadeLevel(5);
  // The fade rises in steps of 5, so from 0 the request goes out after 51 frames, at 255.
  if (gm->GetFadeLevel() <= 250) return;
  const int32_t* s = gm->Block().State;
  switch (s_.destination) {
    case 0:
      gm->RequestScene(5, 0);
      break;
    case 1:
      gm->RequestScene(4, 0);
      break;
    case 2:
      gm->RequestScene(7, CGameManager::PackSceneArgument(0, 0, 1, 1));
      break;
    case 3:
      gm->RequestScene(7, CGameManager::PackSceneArgument(0, 0, 1, 0));
      break;
    case 4:
      gm->RequestScene(8, s_.eventIcon[0] >= 0 ? Story(s_.eventStory[0]) : Pool(1));
      break;
    case 5:
      gm->RequestScene(9, Pool(1));
      break;
    case 6: {
      // The guild: its own story events come before the guild itself.
      int story = 0;
      // An event in slot 1 comes first, then the introduction. The later stories fill gaps between
      // calendar stories: 68 is offered once 21 (day 52) has been played and disappears when 22
      // (day 57) has.
      if (s_.eventIcon[1] >= 0) {
        story = s_.eventStory[1];
      } else if (s[Flag(kFlagGuildIntroduced)] == 0) {
        story = 6;
      } else if (Played(s, 1) && !Played(s, 7) && !Played(s, 3)) {
        story = 7;
      } else if (Played(s, 21) && !Played(s, 68) && !Played(s, 22)) {
        story = 68;
      } else if (Played(s, 26) && !Played(s, 69) && !Played(s, 27)) {
        story = 69;
      } else if (Played(s, 30) && !Played(s, 70) && !Played(s, 31)) {
        story = 70;
      }
      if (story != 0) {
        gm->RequestScene(8, Story(story));
      } else {
        gm->RequestScene(6, 0);
      }
      break;
    }
    case 7:
      gm->RequestScene(8, s_.eventIcon[2] >= 0 ? Story(s_.eventStory[2]) : Pool(2));
      break;
    case 8:
      gm->RequestScene(8, s_.eventIcon[3] >= 0 ? Story(s_.eventStory[3]) : Pool(3));
      break;
    default:
      break;
  }
}

// ---- drawing ---------------------------------------------------------------------------------------------

void CSelectScene::Draw() {
  CGameManager* gm = CGameManager::Instance();
  DrawMap();
  gm->DrawDayDisplay(0, true);
  const int32_t* s = gm->Block().State;
  // The contest countdown, tomorrow's weather after a report, the running market event.
  if (s[ContestDaysLeft] > 0) {
    sprite_->DrawSprite(&parts3_, SpriteCell(740, 760, 240, 48, 466, 9), true);
    sprite_->DrawSprite(&parts3_,
                        SpriteCell(740.0f + 20.0f * (s[ContestDaysLeft] % 10), 810, 20, 32, 466 + 176, 17), true);
  }
  if (s[ForecastDaysLeft] > 0) {
    sprite_->DrawSprite(&parts3_, SpriteCell(0, 760.0f + 74.0f * s[WeatherAhead], 120, 74, 10, 625), true);
  }
  if (s[MarketEvent] > 0) {
    const int e = s[MarketEvent] - 1;
    sprite_->DrawSprite(&parts3_, SpriteCell(120.0f + 154.0f * (e % 4), 760.0f + 64.0f * (e / 4), 154, 64, 14, 560),
                        true);
  }
  if (s_.newDay) DrawBanner();
  DrawDialogs();
  if (s_.helpOpen) DrawHelp();
  gm->DrawFade();
}

void CSelectScene::DrawMap() {
  const CGameManager* gm = CGameManager::Instance();
  const int32_t* s = gm->Block().State;
  sprite_->DrawSprite(&background_, SpriteCell(0, 0, 1024, 768, 0, 0), true);
  // While the help is open, hovered holds one of its buttons rather than a place, so nothing on
  // the map is lit.
  const int lit = s_.helpOpen ? -1 : s_.hovered;
  auto closed = [&](int place) {
    return Refused(place, s[TimeOfDay], s[DayCount], s_.finalMode != 0) ||
           (s_.finalMode && !Hoverable(place));
  };
  // The list of places: closed ones greyed, the hovered one last and lit.
  for (int r = 0; r < 7; ++r) {
    if (r == lit) continue;
    const Rect row = ListRow(r);
    sprite_->DrawSprite(&parts3_, SpriteCell(closed(r) ? 224 : 0, 26.0f * r, kListW, kListH, row.x, row.y), true);
  }
  // Save and load buttons: cell 0 at rest, 1-5 animating while hovered.
  for (int p = 7; p <= 8; ++p) {
    // The timer advances a cell every five frames and stops at cell 5, which lies in the second
    // line at x 128.
    const int c = p == lit ? std::min(s_.labelTimer / 5 + 1, 5) : 0;
    const float top = p == 7 ? 80.0f : 176.0f;
    sprite_->DrawSprite(
        &parts_, SpriteCell(128.0f * (c % 4), top + 48.0f * (c / 4), 128, 48, kPlaces[p].x, kPlaces[p].y), true);
  }
  if (lit >= 0) {
    const Rect& r = kPlaces[lit];
    if (lit <= 6) {
      // The highlight ring, stretched over the place with a margin.
      const int c = std::min(s_.labelTimer / 3, 5);
      // The ring is centred on the place and scaled to leave 12 pixels on each side: a place 56
      // wide gives (56 + 24) / 80 = 1.
      SpriteRecord ring = SpriteCell(80.0f * c, 0, 80, 80, r.x + r.w / 2.0f, r.y + r.h / 2.0f);
      ring.centreX = 40;
      ring.centreY = 40;
      ring.scaleX = (r.w + 24) / 80.0f;
      ring.scaleY = (r.h + 24) / 80.0f;
      sprite_->DrawSprite(&parts_, ring, true);
      const Rect row = ListRow(lit);
      sprite_->DrawSprite(&parts3_, SpriteCell(112, 26.0f * lit, kListW, kListH, row.x, row.y), true);
    }
    // The name plate slides in from the right under the list; a closed place says why.
    const float plateX = 776.0f + static_cast<float>(s_.labelSlide);
    sprite_->DrawSprite(
        &parts_, SpriteCell(240.0f * (lit % 2), 272.0f + 44.0f * (lit / 2), 240, 44, plateX, 318, s_.labelAlpha),
        true);
    if (lit <= 6 && closed(lit)) {
      float badge = 0;  // closed at night
      if (lit == 6) {
        badge = 320;  // only at night
      } else if (lit == 4 && s[TimeOfDay] != 2) {
        badge = 160;  // not open yet
      }
      sprite_->DrawSprite(&parts_, SpriteCell(badge, 500, 160, 40, plateX + 40, 364, s_.labelAlpha), true);
    }
  }
  // Character markers of the optional events, hopping, each with its mark.
  for (int k = 0; k < 4; ++k) {
    const int icon = s_.eventIcon[k];
    if (icon < 0) continue;
    // The bounce is subtracted because y grows downwards, so a positive value lifts the marker.
    const float y = kMarkerY[k] - s_.markerBounce;
    sprite_->DrawSprite(&parts3_,
                        SpriteCell(64.0f * (icon % 8), 200.0f + 64.0f * (icon / 8), 64, 64, kMarkerX[k], y), true);
    sprite_->DrawSprite(&parts3_, SpriteCell(520, 200, 48, 48, kMarkerX[k] + 32, y - 28), true);
  }
  for (int k = 0; k < 3; ++k) {
    // The three quests share one marker position, so the loop stops after the first match.
    if (s[QuestProgress + k] == 4) {
      sprite_->DrawSprite(&parts3_, SpriteCell(580, 200, 64, 64, 886, 409.0f - s_.markerBounce), true);
      break;
    }
  }
  // Status bar with the news ticker.
  sprite_->DrawSprite(&bar_, SpriteCell(0, 0, 1024, 40, 0, 708), true);
  sprite_->DrawSprite(&help_, SpriteCell(384, 40.0f * s_.tickerLine, 384, 40, s_.tickerX, 708), true);
}

void CSelectScene::DrawBanner() {
  const int32_t* s = CGameManager::Instance()->Block().State;
  const float x = 144, y = 150.0f + static_cast<float>(s_.bannerDrop);
  const int32_t fade = Clamp255(s_.bannerFade);
  // The fade-in hands over from the old day to the new one: the old number and weather fade out over its
  // first half and the new ones fade in over the second, so the two never show over each other.
  const int32_t handover = Clamp255(s_.bannerAlpha);
  // At a handover of 100 the old alpha is 55 and the new one 0; at 200 the old is 0 and the new
  // 145. The banner's own fade then scales both.
  const int32_t newAlpha = Clamp255(2 * handover - 255) * fade / 255;
  const int32_t oldAlpha = Clamp255(255 - 2 * handover) * fade / 255;
  // Day digits 72 wide, right-aligned just left of the "day" label of the plate.
  auto digits = [&](int32_t day, float rightX, int32_t alpha) {
    int32_t v = day < 0 ? 0 : day;
    // Draws from the units leftwards. The check after the first digit lets day 0 show a single 0,
    // while day 12 draws 2 and then 1 to its left.
    for (int k = 0; k < 3; ++k) {
      sprite_->DrawSprite(&dayStart_, SpriteCell(72.0f * (v % 10), 240, 72, 96, rightX - 72.0f * k, y + 82, alpha),
                          true);
      v /= 10;
      if (v == 0) break;
    }
  };
  auto weather = [&](int32_t w, float left, int32_t alpha) {
    sprite_->DrawSprite(&dayStart_, SpriteCell(224.0f * std::clamp(w, 0, 2), 336, 224, 160, left, y + 40, alpha),
                        true);
  };
  sprite_->DrawSprite(&dayStart_, SpriteCell(0, 0, 736, 240, x, y, fade), true);
  sprite_->DrawSprite(&dayStart_, SpriteCell(0, 496, 736, 104, x, y + 240, newAlpha), true);
  // The new day and its weather come in where the old ones stood; the old ones, still drawn while they
  // fade, would scroll away to the left after the handover.
  digits(s[DayCount], x + 250, newAlpha);
  weather(s[WeatherToday], x + 500, newAlpha);
  if (s_.bannerScroll >= -599 && oldAlpha > 0) {
    const float scroll = static_cast<float>(s_.bannerScroll);
    digits(s[DayCount] - 1, x + 250 + scroll, oldAlpha);
    weather(s[WeatherYesterday], x + 500 + scroll, oldAlpha);
  }
}

void CSelectScene::DrawDialogs() {
  // Mirrors the order in Action: nothing shows before the banner is over, when the dialog would
  // not yet take input.
  if (s_.phase != 2 || (s_.newDay && !BannerDone())) return;
  const CGameManager* gm = CGameManager::Instance();
  const int32_t* s = gm->Block().State;
  // Subtracting the close counter fades the panel out while dialogAlpha itself stays at 255.
  const int32_t alpha = Clamp255(s_.dialogAlpha - s_.dialogClose);
  const bool market = s[Flag(kFlagMarketEventStarted)] == 1;
  if (market || s[Flag(kFlagFoodSpoiled)] == 1) {
    // The frame slides up into place; the picture of the event (or of the spoiled goods) sits inside it.
    const float y = 120.0f + static_cast<float>(s_.dialogSlide);
    sprite_->DrawSprite(&parts3_, SpriteCell(0, 340, 560, 360, 232, y, alpha), true);
    // These defaults select the picture for spoiled goods; a market event replaces them.
    float sx = 768, sy = 200;
    if (market) ui::MarketEventPicture(s[MarketEvent], sx, sy);
    sprite_->DrawSprite(&help_, SpriteCell(sx, sy, 384, 200, 320, y + 60, alpha), true);
    const bool over = gm->PointerIn(kDialogClose.x, kDialogClose.y, kDialogClose.w, kDialogClose.h);
    sprite_->DrawSprite(
        &parts3_,
        SpriteCell(560, over ? 370 : 340, 320, 25, kDialogClose.x, kDialogClose.y + s_.dialogSlide, alpha), true);
    // Leaving here keeps the payment panel hidden until the earlier dialogs are closed, as in
    // Action.
    return;
  }
  if (s[Flag(kFlagPaymentDue)] == 1) {
    // The payment panel with the amount and the money, and the round pay button beside it.
    sprite_->DrawSprite(&parts4_, SpriteCell(0, 0, 640, 400, 160, 184, alpha), true);
    sprite_->DrawSprite(&parts4_, SpriteCell(0, 600, 400, 60, 280, 200, alpha), true);
    SpriteRecord picture = SpriteCell(768, 400, 384, 200, 176, 300, alpha);
    // Scaled, the picture is 384 * 0.7 = 268.8 wide and ends near x 445, just left of the money
    // panel at 450.
    picture.scaleX = picture.scaleY = 0.7f;  // beside the panel, left of it
    sprite_->DrawSprite(&help_, picture, true);
    // The money panel inside the frame's right border (the frame ends at x 800).
    constexpr float kPanelX = 450, kPanelY = 270;
    sprite_->DrawSprite(&parts3_, SpriteCell(560, 400, 340, 300, kPanelX, kPanelY, alpha), true);
    auto number = [&](int32_t value, float rightX, float y) {
      // Widened to 64 bits before the sign is changed, since the lowest 32-bit value has no
      // positive counterpart. No minus sign is drawn.
      int64_t v = value < 0 ? -int64_t{value} : value;
      for (int k = 0; k < 7; ++k) {
        sprite_->DrawSprite(
            &parts3_, SpriteCell(24.0f * static_cast<float>(v % 10), 720, 24, 36, rightX - 26.0f * k, y, alpha),
            true);
        v /= 10;
        if (v == 0) break;
      }
    };
    // Right-aligned left of the panel's "G" units.
    number(s_.paymentAmount, kPanelX + 272, kPanelY + 122);
    number(s[Money], kPanelX + 272, kPanelY + 222);
    const bool lit =
        s_.paymentTimer > 0 || gm->PointerIn(kPayButton.x, kPayButton.y, kPayButton.w, kPayButton.h);
    sprite_->DrawSprite(&parts3_, SpriteCell(lit ? 1080 : 900, 340, 180, 180, kPayButton.x, kPayButton.y, alpha),
                        true);
  }
}

void CSelectScene::DrawHelp() {
  // The viewer grows in about the page's centre.
  const float k = static_cast<float>(s_.helpSize) / 255.0f;
  // Set 1, page 1 gives 4 + 1 = 5. Clamping keeps the index within the seven loaded textures.
  const int page = kHelpBase[std::clamp(s_.helpSet, 0, 2)] + std::clamp(s_.helpPage, 0, s_.helpPages - 1);
  SpriteRecord picture = SpriteCell(0, 0, 960, 650, 512, 320);
  picture.centreX = 480;
  picture.centreY = 325;
  picture.scaleX = picture.scaleY = k;
  sprite_->DrawSprite(&helpPagesTex_[page], picture, true);
  // The frame shares the page's screen centre and scale, so the two stay aligned while they grow.
  SpriteRecord frame = SpriteCell(0, 0, 1000, 720, 512, 320);
  frame.centreX = 500;
  frame.centreY = 360;
  frame.scaleX = frame.scaleY = k;
  sprite_->DrawSprite(&tutorialParts_, frame, true);
  // The buttons appear only at full size, which is also when RunHelp starts to test the pointer
  // against them.
  if (s_.helpSize < 255) return;
  const bool first = s_.helpPage == 0;
  const bool last = s_.helpPage >= s_.helpPages - 1;
  if (!first) {
    sprite_->DrawSprite(&tutorialParts_,
                        SpriteCell(s_.hovered == 0 ? 40 : 0, 720, 40, 40, kHelpPrevious.x, kHelpPrevious.y), true);
  }
  if (!last) {
    sprite_->DrawSprite(&tutorialParts_,
                        SpriteCell(s_.hovered == 1 ? 120 : 80, 720, 40, 40, kHelpNext.x, kHelpNext.y), true);
  } else {
    sprite_->DrawSprite(&tutorialParts_,
                        SpriteCell(s_.hovered == 2 ? 290 : 160, 720, 130, 40, kHelpClose.x, kHelpClose.y), true);
  }
}
