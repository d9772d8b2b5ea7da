/*
 * Runs the gallery: a side menu beside pictures, a music player and settings. Action first keeps
 * the music looping, then handles the fades or, once the screen is open, the side menu followed by
 * the handler of the current section. Sections 0-2 are the menu's pages, 3 is a picture in full
 * view and 4 a track change, which returns to 1 by itself. Focus is shared through menuItem and
 * item: moving into a section clears the first and sets the second, and leaving does the reverse.
 * Draw only reads this state, showing section 3 over the pictures and 4 as the music page.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>

#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {
constexpr uint32_t kColourKey = 0xFF00FF00;

// The index is the gallery position, not the number in the file name: position 6 is CG10 and
// position 10 is CG08. The same index picks the PictureSeen flag and the thumbnail cell, so
// reordering this list alone would pair pictures with the wrong flags and thumbnails.
constexpr const char* kPictureFiles[CGalleryScene::kPictureCount] = {
    "DATA/Sprite/CG01.bxa", "DATA/Sprite/CG02.bxa", "DATA/Sprite/CG03.bxa", "DATA/Sprite/CG04.bxa",
    "DATA/Sprite/CG05.bxa", "DATA/Sprite/CG06.bxa", "DATA/Sprite/CG10.bxa", "DATA/Sprite/CG07.bxa",
    "DATA/Sprite/CG09.bxa", "DATA/Sprite/CG11.bxa", "DATA/Sprite/CG08.bxa", "DATA/Sprite/CG12.bxa",
    "DATA/Sprite/CG13.bxa", "DATA/Sprite/CG14.bxa", "DATA/Sprite/CG15.bxa", "DATA/Sprite/CG16.bxa"};
// The index also selects the MusicHeard flag, the row cell in GalleryParts.pxa and the title cell
// in GalleryCD.pxa, so all four have to keep the same order.
constexpr const char* kTrackFiles[CGalleryScene::kTrackCount] = {
    "DATA/Sound/Title.wav",     "DATA/Sound/Town.wav",        "DATA/Sound/nighttown.wav",
    "DATA/Sound/Spring.wav",    "DATA/Sound/Open.wav",        "DATA/Sound/Open2.wav",
    "DATA/Sound/Shop.wav",      "DATA/Sound/Nomalevent1.wav", "DATA/Sound/Gagevent.wav",
    "DATA/Sound/HappyLife.wav", "DATA/Sound/milkyPod.wav",    "DATA/Sound/DenkaHoutou.wav",
    "DATA/Sound/Enchante.wav",  "DATA/Sound/Luminous.wav"};

struct Rect {
  float x, y, w, h;
};

// Cells of GalleryParts.pxa (2300 x 1500).
constexpr Rect kMenu0 = {0, 0, 168, 48};            // item i at y 48i; highlighted one column to the right
constexpr Rect kSectionTitle0 = {336, 0, 400, 56};  // section s at y 56s
constexpr Rect kPictureFrame = {0, 200, 200, 152};  // highlighted one cell to the right
constexpr Rect kCountDigit0 = {0, 360, 24, 32};     // digit d at x 24d
constexpr Rect kSlash = {240, 360, 24, 32};
constexpr Rect kTrackRow0 = {0, 400, 168,
                             30};  // track k at y 400 + 30k; highlighted, then locked, to the right
constexpr Rect kStopCell = {0, 840, 40, 40};  // each button's highlighted cell follows it to the right
constexpr Rect kPreviousCell = {80, 840, 64, 48};
constexpr Rect kPlayCell = {208, 840, 72, 72};
constexpr Rect kPauseCell = {352, 840, 72, 72};
constexpr Rect kNextCell = {496, 840, 64, 48};
constexpr Rect kVolumeSet = {0, 920, 134, 32};
constexpr Rect kVolumeUnset = {134, 920, 134, 32};
constexpr Rect kVolumeHighlight = {268, 920, 134, 32};
constexpr Rect kRowLabel0 = {402, 920, 200, 48};  // music, then effects 200 to the right
constexpr Rect kPicturePanel = {740, 0, 840, 640};
constexpr Rect kPlayerPanel = {1590, 0, 560, 260};
constexpr Rect kSettingsPanel = {1590, 260, 700, 120};
constexpr Rect kLockedCaption = {1590, 400, 300, 48};
// The reading preferences under the volume rows: labels at (160k, 1000); choices not chosen at (0, 1040 + 32k),
// chosen one column to the right, k counting the choices of all three rows in order.
constexpr Rect kPrefLabel0 = {0, 1000, 140, 32};
constexpr Rect kPrefChoice0 = {0, 1040, 124, 32};
constexpr Rect kNowPlaying = {1590, 460, 300, 48};
// Cells of GalleryCD.pxa (1920 x 1536): the disc, and the title of track k at y 64k.
constexpr Rect kDisc = {0, 0, 512, 512};
constexpr Rect kDiscTitle0 = {512, 0, 480, 64};

// Hit rectangles (x, y, width, height).
constexpr Rect kBackRect = {6, 700, 168, 48};
constexpr Rect kStopRect = {545, 196, 40, 40};
constexpr Rect kPreviousRect = {599, 191, 64, 48};
constexpr Rect kPlayPauseRect = {666, 177, 72, 72};
constexpr Rect kNextRect = {741, 191, 64, 48};
Rect MenuRect(int i) { return i == 3 ? kBackRect : Rect{6, 80.0f + 50.0f * static_cast<float>(i), 168, 48}; }
// Positions run down the columns, four to a column. Position 6 is column 1, row 2, at (401, 397).
Rect PictureRect(int p) {
  return {201.0f + 200.0f * static_cast<float>(p / 4), 93.0f + 152.0f * static_cast<float>(p % 4), 192, 144};
}
Rect TrackRect(int k) { return {255, 130.0f + 32.0f * static_cast<float>(k), 168, 30}; }
Rect VolumeRect(int row, int level) {
  return {250.0f + 134.4f * static_cast<float>(level), 286.0f + 290.0f * static_cast<float>(row), 134, 32};
}

// Settings rows 2-4 are the reader's preferences: text speed (4 choices), auto-advance (2), skip (2).
constexpr int kVolumeRows = 2;
constexpr int kSettingsRows = 5;
constexpr int kPrefChoices[kSettingsRows] = {5, 5, 4, 2, 2};  // levels or choices per row
// Where each preference row starts in the shared column of choice cells: text speed takes k 0-3,
// auto-advance 4-5 and skip 6-7. Adding a choice to one row moves the start of the rows after it.
// The zeros for the volume rows are not read.
constexpr int kPrefFirstCell[kSettingsRows] = {0, 0, 0, 4, 6};
Rect PrefRect(int row, int choice) {
  return {400.0f + 130.0f * static_cast<float>(choice), 648.0f + 40.0f * static_cast<float>(row - kVolumeRows),
          124, 32};
}
// Gives the volume boxes and the preference choices one (row, value) addressing, so RunSettings
// can test the pointer against either kind with the same loop.
Rect SettingsRect(int row, int v) { return row < kVolumeRows ? VolumeRect(row, v) : PrefRect(row, v); }

CGameManager& Gm() { return *CGameManager::Instance(); }

int SettingValue(int row) {
  CGameManager& gm = Gm();
  CPreferences& p = gm.Preferences();
  switch (row) {
    case 0:
    case 1:
      return gm.Settings()[row];
    case 2:
      return p.storyTextSpeed;
    case 3:
      return p.storyAutoAdvance ? 1 : 0;
    default:
      return p.storySkip;
  }
}
bool In(const Rect& r) {
  return Gm().PointerIn(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                        static_cast<int>(r.h));
}
SpriteRecord At(const Rect& c, float x, float y, int alpha = 255) {
  SpriteRecord r;
  r.srcLeft = c.x;
  r.srcTop = c.y;
  r.srcRight = c.x + c.w;
  r.srcBottom = c.y + c.h;
  r.x = x;
  r.y = y;
  r.alpha = alpha;
  return r;
}
Rect Shift(const Rect& c, float dx, float dy) { return {c.x + dx, c.y + dy, c.w, c.h}; }
bool Confirmed() { return Gm().IsButtonPressed(0) || Gm().IsMouseClicked(0); }
}  // namespace

CGalleryScene::CGalleryScene(int32_t /*argument: not used*/) { Construct(); }

CGalleryScene::~CGalleryScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(parts_);
  CSprite::ReleaseTexture(thumbnails_);
  CSprite::ReleaseTexture(discs_);
  CSprite::ReleaseTexture(fullView_);
}

const char* CGalleryScene::PictureFile(int position) {
  return position >= 0 && position < kPictureCount ? kPictureFiles[position] : kPictureFiles[0];
}

const char* CGalleryScene::TrackFile(int track) {
  return track >= 0 && track < kTrackCount ? kTrackFiles[track] : kTrackFiles[0];
}

// Searches from the neighbour of from in the direction of step (-1 or 1), wrapping at both ends:
// with 14 tracks, going back from 0 gives (0 - 1 + 14) % 14 = 13. The last track tried is from
// itself, so the result is from when nothing else is unlocked.
int CGalleryScene::NearestUnlocked(const int32_t unlocked[kTrackCount], int from, int step) {
  int k = from;
  for (int i = 0; i < kTrackCount; ++i) {
    k = (k + step + kTrackCount) % kTrackCount;
    if (unlocked[k]) return k;
  }
  return from;
}

void CGalleryScene::LoadScene() {
  CGameManager& gm = Gm();
  sprite_.LoadTexture("DATA/Sprite/tb_map_04.pxa", 1024, 768, background_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/GalleryParts.pxa", 2300, 1500, parts_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/GalleryCG.pxa", 960, 576, thumbnails_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/GalleryCD.pxa", 1920, 1536, discs_, kColourKey);
  // Fills fullView_ with the first picture from the start; RunPictures releases whatever it holds
  // before loading the chosen one.
  sprite_.LoadTexture(kPictureFiles[0], 1024, 768, fullView_, kColourKey);
  // The reset has to come before the tallies below, which add to picturesUnlocked and
  // tracksUnlocked; otherwise a second load would count on top of the first.
  s_ = GalleryState{};
  gm.RefreshSettings();
  gm.ForcePointerMoved();
  music_.StartMusic(kTrackFiles[0]);
  int32_t* settings = gm.Settings();
  // The opening track starts playing at once, so it is marked heard before the flags are copied
  // into trackUnlocked. That copy is made only here, and a mark set after it would leave the track
  // shown as locked for this visit.
  if (settings[setting::MusicHeard + 0] == 0) {
    gm.MarkMusicHeard(0);
    gm.WriteSettings();
  }
  for (int p = 0; p < kPictureCount; ++p) {
    s_.pictureUnlocked[p] = settings[setting::PictureSeen + p];
    s_.picturesUnlocked += s_.pictureUnlocked[p] == 1;
  }
  for (int k = 0; k < kTrackCount; ++k) {
    s_.trackUnlocked[k] = settings[setting::MusicHeard + k];
    s_.tracksUnlocked += s_.trackUnlocked[k] == 1;
  }
}

void CGalleryScene::Action() {
  CGameManager& gm = Gm();
  // Tracks loop by being restarted, unless the player holds them or a change is under way.
  if (!s_.stopped && !s_.paused && !s_.switching && s_.section != 4 && music_.Status("BGM") == 0) {
    music_.SeekToStart("BGM");
    music_.Play("BGM", 0);
  }
  // Counts down once per frame. While it is above zero the arrow keys and the menu's cancel are
  // ignored, so that one press does not act twice across a change of focus. The confirm on a
  // picture or track does not wait for it.
  if (s_.inputWait > 0) --s_.inputWait;

  if (s_.phase == 0) {
    // From 0 this takes 52 frames: 51 steps reach 255, which is still below 256, and the next one
    // ends the fade. The value is set back to 255 before the scene is requested.
    s_.fade += 5;
    if (s_.fade >= 256) {
      s_.fade = 255;
      gm.RequestScene(1, 0);
    }
  } else if (s_.phase == 1) {
    s_.fade -= 5;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    const bool moved = gm.PointerMoved();
    const bool confirm = Confirmed();
    // The side menu is hidden under a picture in full view, and holds still while a track changes.
    const bool menuActive = s_.section != 3 && s_.section != 4;
    // The section chosen in the menu already runs in this same frame. Without this flag the click
    // that opened it could also confirm an item that the new section finds under the pointer.
    bool confirmUsed = false;
    if (menuActive) {
      // The menu has to run before the section handler. A cancel during editing is seen here while
      // editing is still set, and RunSettings clears it afterwards; in the reverse order one press
      // would end the editing and also leave the gallery.
      RunSideMenu(moved);
      if (confirm && s_.menuItem >= 0 && s_.menuItem <= 2) {
        s_.section = s_.menuItem;
        s_.editing = 0;
        s_.item = -1;
        s_.newTrack = -1;
        gm.PlaySound("CursorEnter");
        confirmUsed = true;
      } else if (confirm && s_.menuItem == 3) {
        gm.PlaySound("CursorEnter");
        s_.phase = 0;
        confirmUsed = true;
      } else if (s_.inputWait == 0 && !s_.editing && (gm.IsButtonPressed(1) || gm.IsMouseClicked(1))) {
        // While a volume row is being edited the cancel key only ends the editing.
        gm.PlaySound("Cancel");
        s_.phase = 0;
      }
    }
    const bool sectionConfirm = confirm && !confirmUsed;
    switch (s_.section) {
      case 0:
        RunPictures(moved, sectionConfirm);
        break;
      case 1:
        RunMusic(moved, sectionConfirm);
        break;
      case 2:
        RunSettings(moved);
        break;
      case 3:
        RunFullView();
        break;
      case 4:
        RunTrackChange(moved);
        break;
      default:
        break;
    }
  }
  EndAction();
}

void CGalleryScene::RunSideMenu(bool moved) {
  CGameManager& gm = Gm();
  if (moved) {
    s_.menuItem = -1;
    for (int i = 0; i < 4; ++i) {
      if (In(MenuRect(i))) {
        s_.menuItem = i;
        break;
      }
    }
  }
  // The keys belong to the section while it has a selected item; the menu takes them only when
  // item is -1. Pointer movement above is handled in either case.
  if (s_.item != -1) return;
  if (s_.menuItem == -1) {
    for (int b = 2; b <= 5; ++b) {
      if (gm.IsButtonPressed(b)) {
        s_.menuItem = 0;
        // The first arrow press only brings up the cursor on entry 0. The wait keeps the same
        // press from also moving it on in the following frames.
        s_.inputWait = 10;
        gm.PlaySoundOverlapped("CursorMove");
        break;
      }
    }
  } else if (s_.inputWait == 0) {
    if (gm.IsButtonPressed(2)) {
      // Adding 3 modulo 4 steps back without going negative: from entry 0 it gives 3, the entry
      // that leaves the gallery.
      s_.menuItem = (s_.menuItem + 3) % 4;
      gm.PlaySoundOverlapped("CursorMove");
    } else if (gm.IsButtonPressed(3)) {
      s_.menuItem = (s_.menuItem + 1) % 4;
      gm.PlaySoundOverlapped("CursorMove");
    } else if (gm.IsButtonPressed(5)) {
      s_.menuItem = -1;
      s_.item = 0;
      // The section handler still runs in this frame with the same button down. Without the wait,
      // RunPictures would take it as a second move and jump from picture 0 to picture 4.
      s_.inputWait = 5;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
}

void CGalleryScene::RunPictures(bool moved, bool confirm) {
  CGameManager& gm = Gm();
  if (moved) {
    s_.item = -1;
    for (int p = 0; p < kPictureCount; ++p) {
      if (In(PictureRect(p))) {
        s_.item = p;
        break;
      }
    }
  }
  if (s_.item < 0) return;
  if (s_.inputWait == 0) {
    // Up and down change the position by 1 within a column, left and right by 4 across columns.
    // From 5 (column 1, row 1) right leads to 9 and up to 4. Moves stop at the edges, except left
    // from column 0, which hands the focus back to the menu.
    const int p = s_.item, column = p / 4, row = p % 4;
    int to = p;
    if (gm.IsButtonPressed(2)) {
      if (row > 0) to = p - 1;
    } else if (gm.IsButtonPressed(3)) {
      if (row < 3) to = p + 1;
    } else if (gm.IsButtonPressed(4)) {
      if (column > 0) {
        to = p - 4;
      } else {
        s_.menuItem = 0;
        s_.item = -1;
        gm.PlaySoundOverlapped("CursorMove");
        return;
      }
    } else if (gm.IsButtonPressed(5)) {
      if (column < 3) to = p + 4;
    }
    if (to != p) {
      s_.item = to;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
  // Tested after the move, so a confirm in the same frame applies to the new position. The item is
  // kept while the picture is in full view, and closing it returns to the same thumbnail.
  if (confirm && s_.pictureUnlocked[s_.item]) {
    gm.PlaySound("CursorEnter");
    s_.section = 3;
    CSprite::ReleaseTexture(fullView_);
    sprite_.LoadTexture(kPictureFiles[s_.item], 1024, 768, fullView_, kColourKey);
  }
}

void CGalleryScene::RunFullView() {
  CGameManager& gm = Gm();
  if (gm.IsButtonPressed(0) || gm.IsButtonPressed(1) || gm.IsMouseClicked(0) || gm.IsMouseClicked(1)) {
    s_.section = 0;
    // Holds back the menu's cancel for the next few frames, so the press that closes the picture
    // does not go on to leave the gallery.
    s_.inputWait = 5;
  }
}

void CGalleryScene::HoverTracks(bool moved, bool withButtons) {
  // Without pointer movement the selection made with the keys stays. After a movement the
  // selection follows the pointer, and becomes -1 when it is over nothing. The button ids share
  // item with the track numbers, so they must lie at or above kTrackCount: RunMusic tells the two
  // apart by range and drops negative values.
  if (!moved) return;
  s_.item = -1;
  for (int k = 0; k < kTrackCount; ++k) {
    if (In(TrackRect(k))) {
      s_.item = k;
      return;
    }
  }
  if (!withButtons) return;
  if (In(kStopRect)) {
    s_.item = kStop;
  } else if (In(kPreviousRect)) {
    s_.item = kPrevious;
  } else if (In(kNextRect)) {
    s_.item = kNext;
  } else if (In(kPlayPauseRect)) {
    s_.item = kPlayPause;
  }
}

void CGalleryScene::StartSwitch(int track) {
  // Only the request is recorded here. currentTrack keeps the old number until RunTrackChange has
  // moved the old disc out, so title and disc do not change in view.
  music_.Stop("BGM");
  s_.switching = 1;
  s_.newTrack = track;
  s_.section = 4;
  Gm().PlaySound("CursorEnter");
}

void CGalleryScene::RunMusic(bool moved, bool confirm) {
  CGameManager& gm = Gm();
  if (!s_.stopped && !s_.paused) {
    // The disc gains 0.0001 per frame up to 0.02, which takes 200 frames from rest, and slows at
    // the same rate after a stop or pause. It turns only while this page or a track change is
    // running.
    s_.discSpeed = std::min(s_.discSpeed + 0.0001f, 0.02f);
  } else {
    s_.discSpeed = std::max(s_.discSpeed - 0.0001f, 0.0f);
  }
  s_.discAngle += s_.discSpeed;

  HoverTracks(moved, true);
  if (s_.item < 0) return;
  const int item = s_.item;
  const bool onTrack = item >= 0 && item < kTrackCount;
  if (s_.inputWait == 0) {
    int to = item;
    if (gm.IsButtonPressed(2)) {
      if (onTrack && item > 0) to = item - 1;
    } else if (gm.IsButtonPressed(3)) {
      if (onTrack && item < kTrackCount - 1) to = item + 1;
    } else if (gm.IsButtonPressed(4)) {
      if (onTrack) {
        s_.menuItem = 1;
        s_.item = -1;
        gm.PlaySoundOverlapped("CursorMove");
        return;
      }
      // Left walks next, play, previous, stop and then to track 0, whichever row the cursor came
      // from. Right walks the same chain the other way and ends at next.
      to = item == kStop ? 0 : item == kPrevious ? kStop : item == kPlayPause ? kPrevious : kPlayPause;
    } else if (gm.IsButtonPressed(5)) {
      to = onTrack              ? kStop
           : item == kStop      ? kPrevious
           : item == kPrevious  ? kPlayPause
           : item == kPlayPause ? kNext
                                : kNext;
    }
    if (to != item) {
      s_.item = to;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
  if (!confirm) return;
  const int chosen = s_.item;
  if (chosen >= 0 && chosen < kTrackCount) {
    // Choosing the current track in the list does nothing. The previous and next buttons have no
    // such test: when no other track is unlocked, they run the change with the same track and
    // start it again.
    if (s_.trackUnlocked[chosen] && chosen != s_.currentTrack) StartSwitch(chosen);
  } else if (chosen == kPrevious || chosen == kNext) {
    StartSwitch(NearestUnlocked(s_.trackUnlocked, s_.currentTrack, chosen == kPrevious ? -1 : 1));
  } else if (chosen == kStop) {
    if (!s_.stopped) {
      music_.Stop("BGM");
      s_.stopped = 1;
      gm.PlaySound("CursorEnter");
    }
  } else if (chosen == kPlayPause) {
    // Stop and pause both call Stop on the channel; the difference lies in how play resumes, from
    // the start after a stop and with a plain Play after a pause. A stop during a pause leaves
    // both flags set, so stopped is tested first and clears both.
    if (s_.stopped) {
      s_.stopped = 0;
      s_.paused = 0;
      music_.PlayFromStart("BGM", 0);
    } else if (s_.paused) {
      s_.paused = 0;
      music_.Play("BGM", 0);
    } else {
      s_.paused = 1;
      music_.Stop("BGM");
    }
    gm.PlaySound("CursorEnter");
  }
}

void CGalleryScene::RunTrackChange(bool moved) {
  if (s_.switching) {
    // The old disc spins out to the right and fades; the new one comes back in.
    if (s_.discSpeed < 0.01f) s_.discSpeed -= 0.002f;
    s_.discAngle += s_.discSpeed;
    s_.discOffset += 30;
    s_.discAlpha = std::max(s_.discAlpha - 10, 0);
    // From offset 0 the way out takes 22 frames (22 x 30 = 660), and the way back as many. An
    // alpha of 255 falls to 35 and climbs back to 255. The track is swapped at 660, where title
    // and disc both lie beyond the 1024-pixel screen.
    if (s_.discOffset >= 651) {
      s_.currentTrack = s_.newTrack;
      s_.discAngle = 0.0f;
      s_.discSpeed = 0.01f;
      s_.switching = 0;
    }
  } else {
    s_.discOffset -= 30;
    s_.discAlpha += 10;
    if (s_.discOffset < 1) {
      // A new track plays even if the old one was stopped or paused. Clearing both flags and
      // returning to section 1 also lets the loop check in Action work again.
      s_.stopped = 0;
      s_.paused = 0;
      music_.StartMusic(TrackFile(s_.currentTrack));
      s_.section = 1;
    }
  }
  HoverTracks(moved, false);
}

void CGalleryScene::SetVolume(int row, int level) {
  CGameManager& gm = Gm();
  // Neither branch checks the level. Callers have to keep it between 0 and kPrefChoices[row] - 1,
  // as RunSettings does through its hit test and its two end checks.
  if (row >= kVolumeRows) {
    // The reader's preferences go to the player's own preference file at once, never to Setting.sav.
    CPreferences& p = gm.Preferences();
    if (row == 2) p.storyTextSpeed = level;
    if (row == 3) p.storyAutoAdvance = level == 1;
    if (row == 4) p.storySkip = level;
    gm.SavePreferences();
    gm.PlaySound("CursorEnter");
    return;
  }
  gm.SetSetting(row, level);
  gm.WriteSettings();
  music_.SetVolume("BGM", 0);
  gm.PlaySound("CursorEnter");
}

void CGalleryScene::RunSettings(bool moved) {
  CGameManager& gm = Gm();
  if (moved) {
    // Moving the pointer takes over from the keys and ends any editing. Changes made so far stay,
    // because SetVolume stores each one at once.
    if (s_.editing) {
      s_.editing = 0;
      s_.item = -1;
    }
    s_.item = -1;
    s_.level = -1;
    for (int row = 0; row < kSettingsRows && s_.item == -1; ++row) {
      for (int v = 0; v < kPrefChoices[row]; ++v) {
        if (In(SettingsRect(row, v))) {
          s_.item = row;
          s_.level = v;
          break;
        }
      }
    }
  }
  // The pointer is tested again because the keys can change item without touching level. With the
  // pointer resting on text speed choice 3, Down selects the auto-advance row, which has two
  // choices; a click must not apply level 3 there.
  if (gm.IsMouseClicked(0) && s_.item >= 0 && s_.level >= 0 && In(SettingsRect(s_.item, s_.level))) {
    SetVolume(s_.item, s_.level);
  }
  if (s_.item < 0 || s_.inputWait != 0) return;
  // Up and down step through the rows: with the two volume rows alone, up selects music and down effects.
  if (gm.IsButtonPressed(2)) {
    s_.item = std::max(s_.item - 1, 0);
    gm.PlaySoundOverlapped("CursorMove");
  } else if (gm.IsButtonPressed(3)) {
    s_.item = std::min(s_.item + 1, kSettingsRows - 1);
    gm.PlaySoundOverlapped("CursorMove");
  }
  const int row = s_.item;
  if (!s_.editing) {
    if (gm.IsButtonPressed(0)) {
      s_.editing = 1;
      gm.PlaySound("CursorEnter");
    } else if (gm.IsButtonPressed(4)) {
      s_.menuItem = 2;
      s_.item = -1;
    }
  } else {
    // Each left or right press moves the value by one and saves it, stopping at the ends: text
    // speed has four choices, so right does nothing at 3. Confirm and cancel both end the editing,
    // and cancel does not restore the earlier value.
    const int current = SettingValue(row);
    if (gm.IsButtonPressed(4)) {
      if (current > 0) SetVolume(row, current - 1);
    } else if (gm.IsButtonPressed(5)) {
      if (current < kPrefChoices[row] - 1) SetVolume(row, current + 1);
    } else if (gm.IsButtonPressed(0) || gm.IsButtonPressed(1)) {
      s_.editing = 0;
      gm.PlaySound("CursorEnter");
    }
  }
}

// ---- drawing
// -----------------------------------------------------------------------------------------------

void CGalleryScene::DrawSideMenu() {
  // The open section's item stays lit so the player sees where they are.
  const int open = s_.section == 3 ? 0 : s_.section == 4 ? 1 : s_.section;
  for (int i = 0; i < 4; ++i) {
    const bool lit = i == s_.menuItem || i == open;
    const Rect cell = Shift(kMenu0, lit ? kMenu0.w : 0, kMenu0.h * static_cast<float>(i));
    const Rect at = MenuRect(i);
    sprite_.DrawSprite(&parts_, At(cell, at.x, at.y));
  }
}

void CGalleryScene::DrawCount(int count, int of) {
  // "NN/16" at the bottom right of the section.
  const int n = std::clamp(count, 0, 99);
  // The -1 stands for the slash. A count of 7 out of 16 gives 0, 7, slash, 1, 6. The total is not
  // clamped, so it has to stay below 100 to remain within the digit cells.
  const int glyphs[5] = {n / 10, n % 10, -1, of / 10, of % 10};
  float x = 896;
  for (int g : glyphs) {
    const Rect cell = g < 0 ? kSlash : Shift(kCountDigit0, kCountDigit0.w * static_cast<float>(g), 0);
    sprite_.DrawSprite(&parts_, At(cell, x, 724));
    x += 24;
  }
}

void CGalleryScene::DrawPictures() {
  sprite_.DrawSprite(&parts_, At(kPicturePanel, 177, 77));
  for (int p = 0; p < kPictureCount; ++p) {
    const Rect at = PictureRect(p);
    // The sheet repeats the column order of PictureRect, so position 6 is the cell at (192, 288).
    // The fifth column, at x 768, holds the one cell shared by all locked pictures.
    const Rect thumb = s_.pictureUnlocked[p] ? Rect{192.0f * static_cast<float>(p / 4),
                                                    144.0f * static_cast<float>(p % 4), 192, 144}
                                             : Rect{768, 0, 192, 144};
    sprite_.DrawSprite(&thumbnails_, At(thumb, at.x, at.y));
    const bool lit = p == s_.item;
    // The frame is 200 x 152 around a 192 x 144 thumbnail, hence the shift of 4 pixels to the left
    // and up.
    sprite_.DrawSprite(&parts_, At(Shift(kPictureFrame, lit ? kPictureFrame.w : 0, 0), at.x - 4, at.y - 4));
  }
  if (s_.item >= 0 && s_.item < kPictureCount && !s_.pictureUnlocked[s_.item]) {
    sprite_.DrawSprite(&parts_, At(kLockedCaption, 480, 712));
  }
  DrawCount(s_.picturesUnlocked, 16);
}

void CGalleryScene::DrawMusic() {
  for (int k = 0; k < kTrackCount; ++k) {
    const Rect at = TrackRect(k);
    // Normal, highlighted and locked rows sit side by side; a locked title stays hidden. The current track
    // is the highlighted row, the selection is outlined.
    const float column = !s_.trackUnlocked[k] ? 2.0f : k == s_.currentTrack ? 1.0f : 0.0f;
    const Rect cell = Shift(kTrackRow0, kTrackRow0.w * column, kTrackRow0.h * static_cast<float>(k));
    sprite_.DrawSprite(&parts_, At(cell, at.x, at.y));
    if (k == s_.item) {
      // The outline borrows the 134 x 32 volume highlight and stretches it to the 168 x 30 row. It
      // is drawn for locked rows too, so the cursor stays visible on them.
      SpriteRecord outline = At(kVolumeHighlight, at.x, at.y);
      outline.scaleX = kTrackRow0.w / kVolumeHighlight.w;
      outline.scaleY = kTrackRow0.h / kVolumeHighlight.h;
      sprite_.DrawSprite(&parts_, outline);
    }
  }
  sprite_.DrawSprite(&parts_, At(kPlayerPanel, 460, 150));
  auto button = [&](const Rect& cell, const Rect& at, int id) {
    sprite_.DrawSprite(&parts_, At(Shift(cell, s_.item == id ? cell.w : 0, 0), at.x, at.y));
  };
  button(kStopCell, kStopRect, kStop);
  button(kPreviousCell, kPreviousRect, kPrevious);
  // The section test matters during a track change: the flags may still say playing although
  // StartSwitch has stopped the channel. The play cell is then shown, and the caption below is
  // left out.
  const bool sounding = !s_.stopped && !s_.paused && s_.section == 1;
  button(sounding ? kPauseCell : kPlayCell, kPlayPauseRect, kPlayPause);
  button(kNextCell, kNextRect, kNext);

  const int track = std::clamp(s_.currentTrack, 0, kTrackCount - 1);
  const int alpha = std::clamp(s_.discAlpha, 0, 255);
  if (sounding) sprite_.DrawSprite(&parts_, At(kNowPlaying, 590, 262));
  // The current track's title, marked in the list by the player's caption, travels with its disc.
  sprite_.DrawSprite(&discs_, At(Shift(kDiscTitle0, 0, kDiscTitle0.h * static_cast<float>(track)),
                                 500.0f + static_cast<float>(s_.discOffset), 316, alpha));
  SpriteRecord disc = At(kDisc, 740.0f + static_cast<float>(s_.discOffset), 580.0f, alpha);
  // The disc turns about its own middle, so the position given above is that of its centre and not
  // of its corner.
  disc.centreX = disc.centreY = kDisc.w / 2;
  disc.scaleX = disc.scaleY = 0.6f;
  disc.rotation = s_.discAngle;
  sprite_.DrawSprite(&discs_, disc);
  DrawCount(s_.tracksUnlocked, 14);
}

void CGalleryScene::DrawSettings() {
  const int32_t* settings = Gm().Settings();
  for (int row = 0; row < 2; ++row) {
    const float top = 286.0f + 290.0f * static_cast<float>(row);
    sprite_.DrawSprite(&parts_, At(kSettingsPanel, 230, top - 64));
    sprite_.DrawSprite(&parts_,
                       At(Shift(kRowLabel0, kRowLabel0.w * static_cast<float>(row), 0), 250, top - 54));
    for (int v = 0; v < 5; ++v) {
      const Rect at = VolumeRect(row, v);
      // The boxes up to the current level are filled, like a gauge.
      sprite_.DrawSprite(&parts_, At(v <= settings[row] ? kVolumeSet : kVolumeUnset, at.x, at.y));
      // One box per selected row is lit: the stored value while editing or when no box is hovered,
      // otherwise the box under the pointer. A hovered box can therefore be lit without being
      // filled.
      const bool lit = row == s_.item && (s_.editing || s_.level < 0 ? v == settings[row] : v == s_.level);
      if (lit) sprite_.DrawSprite(&parts_, At(kVolumeHighlight, at.x, at.y));
    }
  }
  // The reader's rows: one panel behind the three, a label and the choices, the chosen one filled.
  SpriteRecord panel = At(kSettingsPanel, 230, 638);
  // Stretches the panel from 120 to 126 pixels, down to y 764, so that it reaches past the last
  // row, which ends at 760.
  panel.scaleY = 1.05f;
  sprite_.DrawSprite(&parts_, panel);
  for (int row = kVolumeRows; row < kSettingsRows; ++row) {
    const int value = SettingValue(row);
    const Rect first = PrefRect(row, 0);
    sprite_.DrawSprite(&parts_, At(Shift(kPrefLabel0, kPrefLabel0.w * static_cast<float>(row - kVolumeRows), 0),
                                   250, first.y));  // label cells are centred in 140
    for (int c = 0; c < kPrefChoices[row]; ++c) {
      const Rect at = PrefRect(row, c);
      // The skip row's choice 1 is k = 6 + 1 = 7, at y 1040 + 32 x 7 = 1264. Here only the chosen
      // cell is filled, unlike the volume rows, which fill up to the level.
      const float k = static_cast<float>(kPrefFirstCell[row] + c);
      sprite_.DrawSprite(&parts_, At(Shift(kPrefChoice0, c == value ? kPrefChoice0.w : 0, kPrefChoice0.h * k),
                                     at.x, at.y));
      const bool lit = row == s_.item && (s_.editing || s_.level < 0 ? c == value : c == s_.level);
      if (lit) {
        SpriteRecord outline = At(kVolumeHighlight, at.x, at.y);
        outline.scaleX = kPrefChoice0.w / kVolumeHighlight.w;
        sprite_.DrawSprite(&parts_, outline);
      }
    }
  }
}

void CGalleryScene::Draw() {
  CGameManager& gm = Gm();
  sprite_.DrawSprite(&background_, At({0, 0, 1024, 768}, 0, 0));
  DrawSideMenu();
  const int shown = s_.section == 3 ? 0 : s_.section == 4 ? 1 : s_.section;
  sprite_.DrawSprite(&parts_,
                     At(Shift(kSectionTitle0, 0, kSectionTitle0.h * static_cast<float>(shown)), 200, 14));
  if (shown == 0) DrawPictures();
  if (shown == 1) DrawMusic();
  if (shown == 2) DrawSettings();
  // Drawn after the page so that it covers the menu and thumbnails, and before the fade so that
  // the fade still covers it.
  if (s_.section == 3) sprite_.DrawSprite(&fullView_, At({0, 0, 1024, 768}, 0, 0));
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
