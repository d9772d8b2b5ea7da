/*
 * Plays one story from its script: the constructor settles which story runs, LoadScene loads the
 * sheets and reads page 0, and Action then carries the scene through fade-ins, text reveal, page
 * changes and the closing fade. Music, background, portraits and balloons follow from the page
 * last read, while counters_ holds that page's timing for both Action and Draw. A new page is read
 * first, then its missing sheets are loaded, and only then do the text helpers, music and
 * background take it up.
 */
#include "story/AdvScene.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/GameManager.h"
#include "gfx/TextFont.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "story/ScriptReader.h"
#include "story/StoryRules.h"

namespace {

constexpr uint32_t kColourKey = 0xFF00FF00;

CGameManager* Gm() { return CGameManager::Instance(); }

}  // namespace

CAdvScene::CAdvScene(int32_t argument) : argument_(argument) {
  CGameManager* gm = Gm();
  // Pick the story on a copy of the flags, then write what the pick sets through the game manager.
  int32_t flags[story::kFlagCount];
  std::memcpy(flags, &gm->Slot(slot::EventFlags), sizeof flags);
  storyId_ = story::SelectStory(argument_, flags, gm->Slot(slot::DayCount));
  story::MarkSelection(argument_, storyId_, flags);
  for (int n = 0; n < story::kFlagCount; ++n) {
    // Flags that still match are skipped, so SetFlag runs only for those the selection altered.
    if (flags[n] != gm->Slot(slot::Flag(n))) gm->SetFlag(n, flags[n]);
  }
  Construct();
}

CAdvScene::~CAdvScene() {
  comforts_.End();
  CSprite::ReleaseTexture(backgroundTexture_);
  CSprite::ReleaseTexture(windowTexture_);
  CSprite::ReleaseTexture(tutorialTexture_);
  CSprite::ReleaseTexture(tutorialRuiTexture_);
  CSprite::ReleaseTexture(tutorialSofiTexture_);
  for (TextureRecord& t : bodyTexture_) CSprite::ReleaseTexture(t);
  for (TextureRecord& t : speakerTexture_) CSprite::ReleaseTexture(t);
  for (TextureRecord& t : faceTexture_) CSprite::ReleaseTexture(t);
  CSprite::ReleaseTexture(emotionTexture_);
  CSprite::ReleaseTexture(namePlateTexture_);
  CSprite::ReleaseTexture(iconTexture_);
}

// ---- loading ---------------------------------------------------------------------------------------------

void CAdvScene::SheetsAhead(int32_t argument, std::vector<gfx::ImageRequest>& out) {
  // Makes the same selection as the constructor but without MarkSelection or SetFlag, so asking
  // for the sheets ahead leaves the game's flags as they were.
  CGameManager* gm = Gm();
  int32_t flags[story::kFlagCount];
  std::memcpy(flags, &gm->Slot(slot::EventFlags), sizeof flags);
  SheetsOfStory(story::SelectStory(argument, flags, gm->Slot(slot::DayCount)), out);
}

void CAdvScene::SheetsOfStory(int storyId, std::vector<gfx::ImageRequest>& out) {
  // Only a device that holds texels only checks sheets; elsewhere the script is not looked through.
  CTextureCache* cache = CTextureCache::Instance();
  const story::ScriptSheets shown = cache && cache->Keep().ChecksOnly()
                                        ? story::SheetsOfScript(story::StoryFileForNumber(storyId))
                                        : story::ScriptSheets{};
  // A request is check-only when the script was looked through and does not show the sheet. Files
  // added without a `shows` value, such as the window, are requested in full.
  auto add = [&](const std::string& file, int w, int h, bool shows = true) {
    out.push_back({file, w, h, kColourKey, shown.known && !shows});
  };
  add("DATA/Sprite/tb_map_04.pxa", 1024, 768);
  add("DATA/Sprite/window_02e.pxa", 985, 288);
  add("DATA/Sprite/tutorial1.bxa", 560, 400);
  add("DATA/Sprite/TutoArRui.pxa", 320, 320);
  add("DATA/Sprite/TutoSofi.pxa", 320, 320);
  for (int i = 0; i < story::kCastCount; ++i) {
    // Cast indices 0-14 are characters 0-14, and the later ones begin at character 90: index 15
    // gives 90 + 15 - 15 = 90, index 16 gives 91.
    add(story::CastFor(i < 15 ? i : 90 + i - 15)->body, 512, 768, shown.body[i]);
  }
  for (int i = 0; i < 15; ++i) add(story::CastFor(i)->speaker, 512, 768, shown.speaker[i]);
  for (int sheet = 1; sheet <= story::kFaceSheetCount; ++sheet) {
    add(story::FaceSheetFile(sheet), 2048, 1088, shown.face[sheet]);
  }
  add("DATA/Sprite/Emotion.pxa", 2304, 1344, shown.emotion);
  add("DATA/Sprite/name_pr.pxa", 768, 320);
  add("DATA/Sprite/k_icon.pxa", 128, 32);
}

// Files and records are paired by position alone. A sheet added to SheetsOfStory needs its record
// at the same place here, or each later picture lands in the wrong record.
void CAdvScene::LoadTextures() {
  // The slots in the order of SheetsOfStory's files.
  std::vector<TextureRecord*> slots = {&backgroundTexture_, &windowTexture_, &tutorialTexture_,
                                       &tutorialRuiTexture_, &tutorialSofiTexture_};
  for (int i = 0; i < story::kCastCount; ++i) slots.push_back(&bodyTexture_[i]);
  for (int i = 0; i < 15; ++i) slots.push_back(&speakerTexture_[i]);
  for (int sheet = 1; sheet <= story::kFaceSheetCount; ++sheet) slots.push_back(&faceTexture_[sheet]);
  slots.insert(slots.end(), {&emotionTexture_, &namePlateTexture_, &iconTexture_});
  std::vector<gfx::ImageRequest> files;
  SheetsOfStory(storyId_, files);
  std::vector<SpriteSheet> sheets;
  for (size_t i = 0; i < files.size() && i < slots.size(); ++i) {
    // The record is about to be filled again, so the texture it holds is released first.
    CSprite::ReleaseTexture(*slots[i]);
    sheets.push_back(
        {files[i].file, files[i].width, files[i].height, slots[i], files[i].colourKey, files[i].checkOnly});
  }
  const std::vector<bool> checked = sprite_->LoadTextures(sheets);
  checkedSheets_.clear();
  for (size_t i = 0; i < sheets.size() && i < checked.size(); ++i) {
    // Sheets the loader only checked are remembered with their record and size, so that
    // LoadPageSheets can still load them.
    if (checked[i]) checkedSheets_.push_back(sheets[i]);
  }
}

void CAdvScene::LoadPageSheets() {
  if (checkedSheets_.empty()) return;
  // A sheet only checked as the scene was built is loaded when a page shows it after all, which happens only
  // when the script changed after the scene looked through it.
  std::vector<TextureRecord*> wanted;
  for (int s = 0; s < 2; ++s) {
    // An index below 0 is an empty place. Indices from 15 up have a body only, so no speaker or
    // face sheet is asked for.
    const int i = story::CastIndex(Character(s));
    if (i < 0) continue;
    wanted.push_back(&bodyTexture_[i]);
    if (i < 15) {
      wanted.push_back(&speakerTexture_[i]);
      wanted.push_back(&faceTexture_[story::CastFor(Character(s))->sheet]);
    }
    if (Emotion(s) != 0) wanted.push_back(&emotionTexture_);
  }
  // The iterator steps on only past entries that stay, because erase already returns the next one.
  // A loaded sheet leaves the list and is not loaded again on later pages.
  for (auto it = checkedSheets_.begin(); it != checkedSheets_.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->slot) == wanted.end()) {
      ++it;
      continue;
    }
    sprite_->LoadTexture(it->file, it->width, it->height, *it->slot, it->colourKey);
    it = checkedSheets_.erase(it);
  }
}

void CAdvScene::SetUpRecords() {
  background_ = SpriteCell(0, 0, 1024, 768, 0, 0);
  window_ = SpriteCell(0, 0, 985, 288, 20, 500);
  namePlate_ = SpriteCell(0, 0, 192, 40, 32, 500);
  icon_ = SpriteCell(0, 0, 32, 32, 912, 686);
  tutorial_ = SpriteCell(0, 0, 700, 500, 232, 98);
  tutorialRui_ = SpriteCell(0, 0, 320, 320, 36, 356);
  tutorialSofi_ = SpriteCell(0, 0, 320, 320, 741, 230);
  for (int s = 0; s < 2; ++s) {
    // Bodies stand at x 512; the left one is mirrored so that it covers 0-512.
    body_[s] = SpriteCell(0, 0, 512, 768, 512, 0);
    body_[s].scaleX = s == 0 ? -1.0f : 1.0f;
    face_[s] = body_[s];
    balloon_[s] = SpriteCell(0, 0, 192, 192, 0, 0);
  }
}

void CAdvScene::LoadScene() {
  CGameManager* gm = Gm();
  gm->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  LoadTextures();
  SetUpRecords();
  counters_ = story::PageCounters{};
  counters_.emotionDelay = 0;
  pageFadeOut_ = ending_ = tutorialOverlay_ = musicStopped_ = false;
  page_ = ScriptPage{};
  // currentPage tells the reader which page to fetch; lastPage -1 matches no page number until a
  // page has been read.
  page_.lastPage = -1;
  page_.currentPage = 0;
  std::memset(display_, 0, sizeof display_);

  sounds_.Close("BGM");
  comforts_.Begin(story::StoryFileForNumber(storyId_), gm->Preferences());
  ReadPage();
  LoadPageSheets();
  comforts_.StartPage(page_.currentPage, page_.namePlate, page_.pageText);
  ApplyMusic(page_.music);
  ApplyBackground(page_.background);
}

// ---- pages, music, pictures, sounds ----------------------------------------------------------------------

void CAdvScene::ReadPage() {
  // The effects depend on storyId_ alone, so they are applied again with each page: flags settle
  // on the same values, and a contest start puts the days back to 5 and the sales to 0. A negative
  // flag number means none.
  story::ReadPage(story::StoryFileForNumber(storyId_), page_, story::ReaderKind::Story);
  CGameManager* gm = Gm();
  const story::PageEffects e = story::EffectsOfStory(storyId_);
  for (int f : e.setFlags) {
    if (f >= 0) gm->SetFlag(f, 1);
  }
  if (e.clearFlag >= 0) gm->SetFlag(e.clearFlag, 0);
  if (e.contestStart) {
    gm->SetContestDaysLeft(5);
    gm->SetContestSales(0);
  }
}

void CAdvScene::ApplyMusic(int music) {
  // 0 keeps the current music and leaves musicStopped_ as it is, so silence asked for by an
  // earlier page lasts.
  if (music == 0) return;
  if (music == 99) {
    sounds_.Close("BGM");
    // Action replays BGM whenever it is not playing; this flag holds it off until a later page
    // names music.
    musicStopped_ = true;
    return;
  }
  const story::MusicTrack* track = story::MusicFor(music);
  if (track) {
    sounds_.Close("BGM");
    sounds_.Open(track->file, "BGM");
  }
  // Any other value restarts whatever is open.
  sounds_.PlayFromStart("BGM", 0);
  musicStopped_ = false;
  if (track) {
    CGameManager* gm = Gm();
    // The settings are written only the first time a track is heard, not at each replay.
    if (gm->Settings()[setting::MusicHeard + track->musicRoomTrack] == 0) {
      gm->MarkMusicHeard(track->musicRoomTrack);
      gm->WriteSettings();
    }
  }
}

void CAdvScene::ApplyBackground(int background) {
  // 0 keeps both the picture and the overlay. Any other value takes the tutorial overlay down, and
  // only a Tutorial target raises it again.
  if (background == 0) return;
  tutorialOverlay_ = false;
  CGameManager* gm = Gm();
  const story::BackgroundChoice b =
      story::BackgroundFor(background, gm->Slot(slot::TimeOfDay), gm->Slot(slot::DayCount));
  if (b.target == story::BackgroundTarget::Background) {
    // Each file replaces the one before in the same texture; the last one named shows.
    for (int i = 0; i < b.fileCount; ++i) {
      CSprite::ReleaseTexture(backgroundTexture_);
      sprite_->LoadTexture(b.files[i], 1024, 768, backgroundTexture_, kColourKey);
    }
    // The sign is tested before the number is used as an index, so a picture without a gallery
    // place never reaches the settings.
    if (b.galleryPicture >= 0 && gm->Settings()[setting::PictureSeen + b.galleryPicture] == 0) {
      gm->MarkPictureSeen(b.galleryPicture);
      gm->WriteSettings();
    }
  } else if (b.target == story::BackgroundTarget::Tutorial) {
    CSprite::ReleaseTexture(tutorialTexture_);
    sprite_->LoadTexture(b.files[0], 700, 500, tutorialTexture_, kColourKey);
    tutorialOverlay_ = true;
  }
}

void CAdvScene::PlayScriptSound(int soundEffect) {
  const std::string file = story::ScriptSoundFile(soundEffect);
  if (file.empty()) return;
  // Script sounds share the one name ADVSE, so a new sound cuts off the one before it.
  sounds_.Close("ADVSE");
  sounds_.Open(file, "ADVSE");
  sounds_.Play("ADVSE", 0);  // script sounds follow the music volume
}

// ---- per frame -------------------------------------------------------------------------------------------

bool CAdvScene::FadingIn() const { return page_.pageMode == 1 && Gm()->GetFadeLevel() > 0; }

// The closing fades skip PlaceSlots, so a body caught halfway through an entrance would stay half
// transparent without this.
void CAdvScene::HoldBodiesOpaque() {
  body_[0].alpha = 255;
  body_[1].alpha = 255;
}

// The page number and counters move before ReadPage, which fetches the page currentPage names. The
// other steps work on the page just read, in the same order as in LoadScene.
void CAdvScene::AdvancePage() {
  std::memset(display_, 0, sizeof display_);
  ++page_.currentPage;
  counters_.StartPage();
  ReadPage();
  LoadPageSheets();
  comforts_.StartPage(page_.currentPage, page_.namePlate, page_.pageText);
  ApplyMusic(page_.music);
  ApplyBackground(page_.background);
  for (int s = 0; s < 2; ++s) {
    // Entrance 1 begins with a transparent body. The balloon's alpha goes back to opaque so that
    // the last page's value does not carry over.
    if (Entrance(s) == 1) body_[s].alpha = 0;
    balloon_[s].alpha = 255;
  }
}

void CAdvScene::RequestExit() {
  // Action calls this on each frame the final fade is full, so without the guard the time slot
  // could advance more than once.
  if (exitRequested_) return;
  exitRequested_ = true;
  CGameManager* gm = Gm();
  story::StoryExit e = story::ExitForStory(storyId_);
  switch (e.extra) {
    case story::ExitExtra::RaiseClearLevel:
      gm->RaiseClearLevel(1);
      gm->WriteSettings();
      break;
    case story::ExitExtra::NextTimeSlot:
      gm->AdvanceTimeSlot();
      // Part of the day 0 after the step means the day has wrapped, so the day advances too and
      // the story's own scene argument is replaced by 1.
      if (gm->Slot(slot::TimeOfDay) == 0) {
        gm->AdvanceDay();
        e.argument = 1;
      }
      break;
    case story::ExitExtra::None:
      break;
  }
  gm->RequestScene(e.scene, CGameManager::PackSceneArgument(0, 0, 0, e.argument));
}

// The face is copied from the body after PlaceBody has moved it, so position, alpha and mirroring
// agree; only then does it get its own cell and height. UpdateBalloons reads face_ and has to run
// after this.
void CAdvScene::PlaceSlots() {
  for (int s = 0; s < 2; ++s) {
    story::PlaceBody(s, Entrance(s), counters_.slideFrames, body_[s].x, body_[s].alpha);
    face_[s] = body_[s];
    int column = 0, row = 0;
    if (story::FaceCell(Character(s), Expression(s), column, row)) {
      // Face cells are 512 x 272: column 2, row 3 gives left 1024, top 816, right 1536 and bottom
      // 1088, the sheet's lower edge.
      face_[s].srcLeft = 512.0f * column;
      face_[s].srcTop = 272.0f * row;
      face_[s].srcRight = face_[s].srcLeft + 512.0f;
      face_[s].srcBottom = face_[s].srcTop + 272.0f;
    }
    const story::CastMember* c = story::CastFor(Character(s));
    face_[s].y = c ? static_cast<float>(c->faceTop) : 0.0f;
  }
}

void CAdvScene::UpdateBalloons() {
  for (int s = 0; s < 2; ++s) {
    const int emotion = Emotion(s);
    const int cell = story::BalloonCell(emotion, counters_.emotionFrames, balloon_[s].alpha);
    // A negative cell leaves the balloon's record untouched.
    if (cell < 0) continue;
    SpriteRecord& b = balloon_[s];
    b.srcLeft = 192.0f * cell;
    // Emotions count from 1, one row each: emotion 3 at cell 2 gives left 384 and top 384.
    b.srcTop = 192.0f * (emotion - 1);
    b.srcRight = b.srcLeft + 192.0f;
    b.srcBottom = b.srcTop + 192.0f;
    b.y = face_[s].y;
    // With the face at x 512 the right balloon covers 562-754. A mirrored left one runs back from
    // 462 to 270, and an unmirrored left one covers 262-454, nearly the same place.
    if (s == 1) {
      b.x = face_[s].x + 50.0f;
      b.scaleX = 1.0f;
    } else if (emotion == 5 || emotion == 7) {
      b.x = face_[s].x - 250.0f;  // these two read the right way round only unmirrored
      b.scaleX = 1.0f;
    } else {
      b.x = face_[s].x - 50.0f;
      b.scaleX = -1.0f;
    }
  }
}

// One branch runs per frame: final fade, fade-in, page fade-out or the normal page. Text, input
// and placement move only in the last, so an advance pressed during a fade does nothing.
void CAdvScene::Action() {
  CGameManager* gm = Gm();
  // Music loops by being restarted, unless the script stopped it.
  if (!musicStopped_ && sounds_.Status("BGM") != 1) {
    sounds_.SeekToStart("BGM");
    sounds_.Play("BGM", 0);
  }

  if (ending_) {
    gm->AddFadeLevel(5);
    HoldBodiesOpaque();
    if (gm->GetFadeLevel() > 254) RequestExit();
  } else if (FadingIn()) {
    gm->AddFadeLevel(-5);
    // In steps of 5 from 255 the level reaches 5 on the 50th frame, which is below 10 and is set
    // to 0. That ends FadingIn, and the next frame runs the page normally.
    if (gm->GetFadeLevel() < 10) {
      gm->SetFadeLevel(0);
      // PlaceSlots has not run during the fade-in, and Draw leaves the portraits out while this
      // count is above 0.
      counters_.portraitHold = 2;
    }
  } else if (pageFadeOut_) {
    // Also completes at once when the screen is already black, so a fade-out page can always be left.
    if (gm->GetFadeLevel() < 255) gm->AddFadeLevel(5);
    HoldBodiesOpaque();
    if (gm->GetFadeLevel() > 254) {
      // On the last page the screen is already black, so the ending branch can request the exit on
      // the next frame.
      if (page_.currentPage == page_.lastPage) {
        ending_ = true;
      } else {
        pageFadeOut_ = false;
        // The next page starts from full black, and one with pageMode 1 then fades in from there.
        gm->SetFadeLevel(255);
        AdvancePage();
      }
    }
  } else if (!comforts_.Update(*gm)) {  // the backlog or the hidden box holds the story still
    // Tick moves the page's counters on, and the script sound plays on the frame it returns true.
    if (counters_.Tick(comforts_.RevealEvery())) PlayScriptSound(page_.soundEffect);
    comforts_.AfterReveal(counters_, page_.textLength);

    const bool held = gm->IsButtonHeldLonger(0, story::kHoldToSkip) ||
                      gm->IsButtonHeldLonger(9, story::kHoldToSkip) ||
                      gm->IsButtonHeldLonger(10, story::kHoldToSkip);
    const bool advance = gm->IsButtonPressed(0) || gm->IsMouseClicked(0) ||
                         (held && comforts_.HoldSkipAllowed()) ||
                         comforts_.AutoAdvanceDue(counters_.revealed, page_.textLength);
    if (advance) {
      // The first advance only completes the text; another one, with all of it shown, leaves the
      // page.
      if (counters_.revealed < page_.textLength) {
        counters_.revealed = page_.textLength;
      } else {
        // Leaving can cut an entrance short, so both bodies are put at their resting place before
        // the next page or a fade begins.
        for (SpriteRecord& b : body_) {
          b.x = 512.0f;
          b.alpha = 255;
        }
        // pageMode 2 is tested before the last page, so a last page of that kind also fades out
        // first; the fade-out branch then chooses between the next page and the ending.
        if (page_.pageMode == 2) {
          pageFadeOut_ = true;
        } else if (page_.currentPage == page_.lastPage) {
          ending_ = true;
        } else {
          AdvancePage();
        }
      }
    }
    // Placement comes after a possible page change, so a new page's portraits are in place before
    // they are drawn.
    PlaceSlots();
    UpdateBalloons();
  }
  EndAction();
}

// ---- drawing ---------------------------------------------------------------------------------------------

void CAdvScene::DrawPortrait(int slot, bool withBalloon) {
  const int character = Character(slot);
  const int index = story::CastIndex(character);
  if (index < 0) return;  // 99 (empty) and values outside the cast
  if (index >= 15) {      // crowd figures: the body only
    sprite_->DrawSprite(&bodyTexture_[index], body_[slot]);
    return;
  }
  int column = 0, row = 0;
  if (story::FaceCell(character, Expression(slot), column, row)) {
    // The face goes down before the body, which is drawn over it.
    sprite_->DrawSprite(&faceTexture_[story::CastFor(character)->sheet], face_[slot]);
  }
  sprite_->DrawSprite(&bodyTexture_[index], body_[slot]);
  // page_.speaker is 1 for slot 0 and 2 for slot 1. The speaker picture takes the body's place but
  // is fully opaque, even while the body is still fading in.
  if (page_.speaker == slot + 1) {
    SpriteRecord speaker = body_[slot];
    speaker.alpha = 255;
    sprite_->DrawSprite(&speakerTexture_[index], speaker);
  }
  // The balloon waits until emotionDelay has fallen below 0, and an emotion without cells draws
  // nothing.
  if (withBalloon && Emotion(slot) != 0 && counters_.emotionDelay < 0 &&
      story::BalloonLastCell(Emotion(slot)) >= 0) {
    sprite_->DrawSprite(&emotionTexture_, balloon_[slot]);
  }
}

void CAdvScene::Draw() {
  CGameManager* gm = Gm();
  sprite_->DrawSprite(&backgroundTexture_, background_);
  // The backlog covers the stage; a hidden box leaves the picture and the portraits to look at.
  const bool backlog = comforts_.BacklogOpen();
  const bool hidden = comforts_.BoxHidden() || backlog;
  // During a fade-in the portraits have not been placed for the page yet, so they are left out.
  if (!FadingIn() && counters_.portraitHold <= 0 && !backlog) {
    DrawPortrait(0, !hidden);
    DrawPortrait(1, !hidden);
  }
  if (tutorialOverlay_) {
    sprite_->DrawSprite(&tutorialTexture_, tutorial_);
    sprite_->DrawSprite(&tutorialRuiTexture_, tutorialRui_);
    sprite_->DrawSprite(&tutorialSofiTexture_, tutorialSofi_);
  }
  if (!hidden) {
    sprite_->DrawSprite(&windowTexture_, window_);
    if (page_.namePlate >= 0 && page_.namePlate < 32 && !FadingIn()) {
      // Four plates of 192 x 40 to a row: plate 6 is column 2, row 1, so left 384 and top 40. The
      // test above keeps the number within 0-31.
      namePlate_.srcLeft = 192.0f * (page_.namePlate % 4);
      namePlate_.srcTop = 40.0f * (page_.namePlate / 4);
      namePlate_.srcRight = namePlate_.srcLeft + 192.0f;
      namePlate_.srcBottom = namePlate_.srcTop + 40.0f;
      // The plate stands on the speaker's side: at the window's left end for the left portrait (and for
      // narration), at its right end for the right portrait.
      namePlate_.x = page_.speaker == 2 ? 801.0f : 32.0f;
      sprite_->DrawSprite(&namePlateTexture_, namePlate_);
    }
    // The page-end icon appears only when the whole text is shown, when an advance leaves the page
    // instead of completing the text.
    if (counters_.revealed >= page_.textLength) {
      icon_.srcLeft = 32.0f * story::IconCell(counters_.iconCycle);
      icon_.srcRight = icon_.srcLeft + 32.0f;
      sprite_->DrawSprite(&iconTexture_, icon_);
    }
  }
  // The shown text is copied afresh from the page each frame, and display_ needs room for n bytes
  // and the terminator.
  const int n = story::RevealedBytes(page_.pageText, counters_.revealed);
  std::memcpy(display_, page_.pageText, n);
  display_[n] = '\0';
  CTextFont* font = gm->Font();
  if (font && !hidden) font->DrawText(display_, 150, 580);
  comforts_.DrawOverlay(*sprite_, &windowTexture_, &namePlateTexture_, font);
  // The fade comes last so that it darkens the text and the overlay as well as the picture.
  gm->DrawFade();
}
