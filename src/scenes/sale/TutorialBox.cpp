/*
 * Runs a tutorial as numbered steps made of text pages, some of them followed by a hint picture.
 * StartStep reads the first page of the step in tutorialStep and must come before Update works on
 * that step. Update, called once a frame, reveals and turns the pages; when the step is over it
 * raises the number, sets up the hint and returns true, leaving the next StartStep to the caller.
 * UpdateHint then animates the hint. The progress lives in sale::TutorialBoxState, which
 * CTutorialBox only reads in order to draw.
 */
#include "scenes/sale/TutorialBox.h"

#include <cstring>
#include <vector>

#include "game/GameManager.h"
#include "game/SoundChannels.h"
#include "story/ScriptReader.h"
#include "story/StoryTables.h"

namespace tutorial_box {

int PointerTargetAfter(int step) {
  switch (step) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 8:
      return 2;
    case 12:
      return 3;
    default:
      return -1;
  }
}

// The sheet has eight columns and two rows for each character: character 1 with expression 10 is
// at column 2, row 2 x 1 + 1 = 3.
bool TutorialFaceCell(int character, int expression, int& column, int& row) {
  if (character < 0 || character > 2 || expression < 0 || expression > 15) return false;
  column = expression % 8;
  row = 2 * character + (expression > 7 ? 1 : 0);
  return true;
}

int FaceTop(int character) {
  constexpr int kTops[3] = {113, 160, 222};
  return character >= 0 && character <= 2 ? kTops[character] : 0;
}

namespace {
void ReadStepPage(sale::TutorialBoxState& t) {
  const std::string file = story::TutorialFileForStep(t.tutorialStep);
  story::ReadPage(file, t.page, story::ReaderKind::Tutorial);
}
int Entrance(const sale::TutorialBoxState& t, int s) {
  return s == 0 ? t.page.leftEntrance : t.page.rightEntrance;
}
}  // namespace

void StartStep(sale::TutorialBoxState& t) {
  t.page.currentPage = 0;
  t.counters.revealed = t.counters.revealTick = t.counters.slideFrames = 0;
  t.page.lastPage = -1;
  t.pointerTarget = -1;
  t.pointerTimer = 0;
  t.stepDone = 0;
  t.counters.emotionDelay = 0;
  t.counters.pageFrames = 0;
  t.boxDelay = 2;
  // Update lowers this before testing it, so an advance is first accepted on the fifth Update
  // after StartStep.
  t.advanceDelay = 5;
  // Token and display buffers, the page text and the header fields.
  const int32_t page = t.page.currentPage;
  // The whole page is replaced so that nothing of the previous step remains. currentPage is put
  // back before ReadStepPage, which gives the reader no other page number.
  t.page = ScriptPage{};
  t.page.currentPage = page;
  for (int s = 0; s < 2; ++s) {
    t.bodyX[s] = 512;
    t.bodyAlpha[s] = 255;
  }
  ReadStepPage(t);
}

bool Update(sale::TutorialBoxState& t, bool advance, bool& playSound) {
  playSound = false;
  if (t.boxDelay > 0) t.boxDelay -= 1;
  // The end of a step takes two calls: the advance on the last page only sets stepDone, and the
  // next call finishes here whatever the input. The hint is chosen before the number goes up,
  // since PointerTargetAfter expects the step just finished.
  if (t.stepDone) {
    t.pointerTarget = PointerTargetAfter(t.tutorialStep);
    t.pointerTimer = 30;
    if (t.pointerTarget >= 0) {
      t.hintStage = 1;
      t.hintAlpha = 0;
      t.hintFrames = 0;
      t.hintX = 0;
      t.hintY = 0;
      t.hintScale = 1;
    }
    t.tutorialStep += 1;
    t.stepDone = 0;
    t.bodyAlpha[0] = t.bodyAlpha[1] = 255;
    return true;
  }
  playSound = t.counters.Tick();
  if (t.advanceDelay > 0) t.advanceDelay -= 1;
  if (advance && t.advanceDelay == 0) {
    // The first advance shows the rest of the text, and only the next one turns the page.
    if (t.counters.revealed < t.page.textLength) {
      t.counters.revealed = t.page.textLength;
    } else {
      for (int s = 0; s < 2; ++s) {
        t.bodyX[s] = 512;
        t.bodyAlpha[s] = 255;
      }
      if (t.page.currentPage == t.page.lastPage) {
        t.stepDone = 1;
      } else {
        t.page.currentPage += 1;
        t.counters.revealed = t.counters.revealTick = t.counters.slideFrames = 0;
        t.counters.emotionFrames = 0;
        t.counters.emotionDelay = 10;
        t.counters.pageFrames = 0;
        ReadStepPage(t);
        for (int s = 0; s < 2; ++s) {
          // Must follow ReadStepPage, because the entrance is that of the new page. Such a body
          // starts at alpha 0 before PlaceBody is called below.
          if (Entrance(t, s) == 1) t.bodyAlpha[s] = 0;
          t.balloonAlpha[s] = 255;
        }
      }
    }
  }
  for (int s = 0; s < 2; ++s)
    story::PlaceBody(s, Entrance(t, s), t.counters.slideFrames, t.bodyX[s], t.bodyAlpha[s]);
  return false;
}

// Returns true while the hint is running. The fade-in takes 26 calls (25 x 10 = 250, then capped
// at 255) and ignores confirm. After a confirm in stage 2 the picture shrinks and moves up and
// left for 29 calls; the last one returns false and clears pointerTarget, so DrawHint stops.
bool UpdateHint(sale::TutorialBoxState& t, bool confirm) {
  switch (t.hintStage) {
    case 1:
      t.hintAlpha += 10;
      if (t.hintAlpha >= 255) {
        t.hintAlpha = 255;
        t.hintStage = 2;
      }
      return true;
    case 2:
      if (confirm) {
        t.hintStage = 3;
        t.hintFrames = 0;
      }
      return true;
    case 3:
      t.hintFrames += 1;
      t.hintX -= 11;
      t.hintY -= 8;
      t.hintScale -= 0.01f;
      if (t.hintFrames >= 29) {
        t.hintStage = 0;
        t.pointerTarget = -1;
        return false;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace tutorial_box

namespace {
constexpr uint32_t kKey = 0xFF00FF00u;
SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y, int alpha = 255) {
  return SpriteCell(sx, sy, w, h, x, y, alpha);
}
CSoundChannels& TutorialSounds() {
  static CSoundChannels channels;
  return channels;
}
}  // namespace

CTutorialBox::CTutorialBox() = default;

CTutorialBox::~CTutorialBox() {
  for (TextureRecord* t : {&window_, &face_, &emotion_, &namePlate_, &icon_, &hint_})
    CSprite::ReleaseTexture(*t);
  for (int i = 0; i < 3; ++i) {
    CSprite::ReleaseTexture(body_[i]);
    CSprite::ReleaseTexture(speaker_[i]);
  }
  TutorialSounds().Close("ADVSE");
}

void CTutorialBox::Load() {
  sprite_ = std::make_unique<CSprite>();
  std::vector<SpriteSheet> sheets = {{"DATA/Sprite/window_02e.pxa", 985, 288, &window_, kKey}};
  const char* bodies[3] = {"DATA/Sprite/Rui.pxa", "DATA/Sprite/Alice.pxa", "DATA/Sprite/Sofi.pxa"};
  const char* speakers[3] = {"DATA/Sprite/Rui_sl.pxa", "DATA/Sprite/Alice_sl.pxa", "DATA/Sprite/Sofi_sl.pxa"};
  for (int i = 0; i < 3; ++i) {
    sheets.push_back({bodies[i], 512, 768, &body_[i], kKey});
    sheets.push_back({speakers[i], 512, 768, &speaker_[i], kKey});
  }
  sheets.push_back({"DATA/Sprite/Face.pxa", 4096, 1632, &face_, kKey});
  sheets.push_back({"DATA/Sprite/Emotion.pxa", 2304, 1344, &emotion_, kKey});
  sheets.push_back({"DATA/Sprite/name_pr.pxa", 768, 320, &namePlate_, kKey});
  sheets.push_back({"DATA/Sprite/k_icon.pxa", 128, 32, &icon_, kKey});
  sheets.push_back({"DATA/Sprite/SaleTutorial.pxa", 768, 560, &hint_, kKey});
  sprite_->LoadTextures(sheets);
}

void CTutorialBox::PlaySound(int soundEffect) {
  const std::string file = story::ScriptSoundFile(soundEffect);
  if (file.empty()) return;
  // The one channel is closed first, so a new sound replaces the last; an effect without a file
  // returns earlier and leaves it alone.
  TutorialSounds().Close("ADVSE");
  TutorialSounds().Open(file, "ADVSE");
  TutorialSounds().Play("ADVSE", 0);
}

void CTutorialBox::Draw(const sale::TutorialBoxState& t) {
  if (!sprite_ || !tutorial_box::Visible(t)) return;
  if (t.counters.portraitHold <= 0) {
    for (int s = 0; s < 2; ++s) {
      const int character = s == 0 ? t.page.leftCharacter : t.page.rightCharacter;
      if (character == 99 || character < 0 || character > 2) continue;
      const int expression = s == 0 ? t.page.leftExpression : t.page.rightExpression;
      int column = 0, row = 0;
      // Bodies stand at x 512; the left one is mirrored so that it covers 0-512.
      SpriteRecord body = Cell(0, 0, 512, 768, t.bodyX[s], 0, t.bodyAlpha[s]);
      body.scaleX = s == 0 ? -1.0f : 1.0f;
      if (tutorial_box::TutorialFaceCell(character, expression, column, row)) {
        // Copying the body record gives the face the same mirroring, x and alpha. It is drawn
        // before the body and so lies beneath it.
        SpriteRecord face = body;
        face.srcLeft = 512.0f * column;
        face.srcTop = 272.0f * row;
        face.srcRight = face.srcLeft + 512;
        face.srcBottom = face.srcTop + 272;
        face.y = float(tutorial_box::FaceTop(character));
        sprite_->DrawSprite(&face_, face);
      }
      const int emotion = s == 0 ? t.page.leftEmotion : t.page.rightEmotion;
      int32_t balloonAlpha = t.balloonAlpha[s];
      const int cell = story::BalloonCell(emotion, t.counters.emotionFrames, balloonAlpha);
      if (emotion != 0 && cell >= 0 && t.counters.emotionDelay < 0) {
        SpriteRecord b =
            Cell(192.0f * cell, 192.0f * (emotion - 1), 192, 192, t.bodyX[s] + (s == 1 ? 50 : -50),
                 float(tutorial_box::FaceTop(character)), balloonAlpha);
        // A mirrored picture extends to the left of its x. With the body at 512, the mirrored
        // balloon covers 270-462; emotions 5 and 7 are not mirrored, so they start at 262 and
        // cover 262-454, nearly the same spot.
        if (s == 0 && emotion != 5 && emotion != 7) b.scaleX = -1;
        if (s == 0 && (emotion == 5 || emotion == 7)) b.x = t.bodyX[s] - 250;
        sprite_->DrawSprite(&emotion_, b);
      }
      sprite_->DrawSprite(&body_[character], body);
      const int speaker = t.page.speaker;
      if (speaker == s + 1) {
        SpriteRecord sp = body;
        sp.alpha = 255;
        sprite_->DrawSprite(&speaker_[character], sp);
      }
    }
  }
  sprite_->DrawSprite(&window_, Cell(0, 0, 985, 288, 20, 500));
  // Four plates to a row: plate 6 is at column 2, row 1, so its source starts at (384, 40).
  if (t.page.namePlate >= 0 && t.page.namePlate < 32) {
    sprite_->DrawSprite(
        &namePlate_, Cell(192.0f * (t.page.namePlate % 4), 40.0f * (t.page.namePlate / 4), 192, 40, 32, 500));
  }
  if (t.counters.revealed >= t.page.textLength) {
    sprite_->DrawSprite(&icon_, Cell(32.0f * story::IconCell(t.counters.iconCycle), 0, 32, 32, 912, 686));
  }
  // The zero fill ends the string, since memcpy copies just the n revealed bytes.
  char display[256] = {};
  const int n = story::RevealedBytes(t.page.pageText, t.counters.revealed);
  std::memcpy(display, t.page.pageText, n);
  if (CTextFont* font = CGameManager::Instance()->Font()) font->DrawText(display, 150, 580);
}

void CTutorialBox::DrawHint(const sale::TutorialBoxState& t) {
  if (!sprite_ || t.hintStage == 0 || t.pointerTarget < 0) return;
  // Four hint cells of 384 x 280 in two columns.
  const int k = t.pointerTarget;
  SpriteRecord r =
      Cell(384.0f * (k % 2), 280.0f * (k / 2), 384, 280, 512 + t.hintX, 384 + t.hintY, t.hintAlpha);
  // The centre is half the cell, so the hint shrinks about its own middle, which starts at the
  // centre of the 1024 x 768 screen.
  r.centreX = 192;
  r.centreY = 140;
  r.scaleX = r.scaleY = t.hintScale;
  sprite_->DrawSprite(&hint_, r);
}
