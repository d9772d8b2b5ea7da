/*
 * Adds reading aids on top of the story's page play: a backlog of past pages, a hidden text box,
 * auto-advance, text speed and the record of read pages. Begin loads the preferences and the
 * record, StartPage notes each page as it opens, and End saves the record. Update handles input
 * frame by frame and returns true when the backlog or the hidden box has used it up. RevealEvery,
 * AfterReveal and AutoAdvanceDue work with the page counters, and DrawOverlay draws from the state
 * Update left.
 */
#include "story/StoryComforts.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/InputState.h"
#include "gfx/TextFont.h"

namespace {

// "オート" in Shift-JIS, the marker of auto-advance.
constexpr const char* kAutoMarker = "\x83\x49\x81\x5b\x83\x67";
constexpr float kBacklogScale = 0.85f;  // three text windows fit the screen one above the other

// The comforts' own keys this frame: Page Up, Page Down, H, and the middle button (which shares its bit
// with Up, told apart by the axis as the mouse buttons are).
uint32_t OwnBits() {
  const CInputState* in = CInputState::Instance();
  if (!in) return 0;
  uint32_t bits = in->bits & (CInputState::kPageUpBit | CInputState::kPageDownBit | CInputState::kHBit);
  if ((in->bits & CInputState::kMiddleBit) && in->yAxis == 0.0f) bits |= CInputState::kMiddleBit;
  return bits;
}

bool AnyStoryInput(CGameManager& gm) {
  for (int b = 0; b < 11; ++b) {
    if (gm.IsButtonPressed(b)) return true;
  }
  return gm.IsMouseClicked(0) || gm.IsMouseClicked(1) || gm.WheelValue() != 0;
}

}  // namespace

void CStoryComforts::Begin(const std::string& script, const CPreferences& prefs,
                           const std::string& readPagesFile) {
  script_ = script;
  readPagesFile_ = readPagesFile;
  read_.Load(readPagesFile_);
  speed_ = prefs.storyTextSpeed;
  skip_ = prefs.storySkip;
  auto_ = prefs.storyAutoAdvance;
  autoFrames_ = 0;
  hidden_ = backlogOpen_ = false;
  backlogLast_ = -1;
  backlog_.clear();
  // Keys already held at this point count as old, so they don't trigger anything until released
  // and pressed again.
  previousBits_ = OwnBits();
}

void CStoryComforts::StartPage(int page, int namePlate, const char* text) {
  // Must be asked before MarkRead, or every page would look as if it had been read earlier.
  pageWasRead_ = read_.IsRead(script_, page);
  read_.MarkRead(script_, page);
  autoFrames_ = 0;
  if (text == nullptr || text[0] == '\0') return;
  // At the limit the oldest page makes room for the new one.
  if (static_cast<int>(backlog_.size()) >= kBacklogLimit) backlog_.erase(backlog_.begin());
  // Plates outside 0-31 are stored as -1, which DrawOverlay takes as no plate.
  backlog_.push_back({namePlate >= 0 && namePlate < 32 ? namePlate : -1, text});
}

void CStoryComforts::End() { read_.Save(readPagesFile_); }

void CStoryComforts::OpenBacklog() {
  backlogOpen_ = true;
  backlogLast_ = static_cast<int>(backlog_.size()) - 1;
}

bool CStoryComforts::UpdateBacklog(CGameManager& gm, bool pageUp, bool pageDown) {
  const int newest = static_cast<int>(backlog_.size()) - 1;
  const bool older = gm.WheelValue() > 0 || pageUp || gm.IsButtonPressed(2);
  const bool newer = gm.WheelValue() < 0 || pageDown || gm.IsButtonPressed(3);
  if (gm.IsButtonPressed(1) || gm.IsMouseClicked(1)) {
    backlogOpen_ = false;
    gm.PlaySound("Cancel");
  } else if (older) {
    // backlogLast_ is the entry in the bottom panel. Stopping here keeps every panel filled, and a
    // backlog shorter than the panel count doesn't scroll at all.
    if (backlogLast_ > kBacklogShown - 1) {
      --backlogLast_;
      gm.PlaySoundOverlapped("CursorMove");
    }
  } else if (newer) {
    if (backlogLast_ < newest) {
      ++backlogLast_;
      gm.PlaySoundOverlapped("CursorMove");
    } else {
      backlogOpen_ = false;  // past the newest page: back to the story
    }
  }
  return true;
}

bool CStoryComforts::Update(CGameManager& gm) {
  const uint32_t bits = OwnBits();
  // Keeps only bits that were up last frame, so holding H hides the box once instead of flipping
  // it every frame.
  const uint32_t pressed = bits & ~previousBits_;
  previousBits_ = bits;
  const bool pageUp = (pressed & CInputState::kPageUpBit) != 0;
  const bool pageDown = (pressed & CInputState::kPageDownBit) != 0;
  const bool hideKey = (pressed & (CInputState::kHBit | CInputState::kMiddleBit)) != 0;

  if (backlogOpen_) return UpdateBacklog(gm, pageUp, pageDown);
  if (hidden_) {
    // Any input brings the box back, and does nothing else.
    if (hideKey || pageUp || pageDown || AnyStoryInput(gm)) hidden_ = false;
    // The frame ends here even when the box has just come back, so the same H press can't reach
    // the hide check below.
    return true;
  }
  if (hideKey) {
    hidden_ = true;
    return true;
  }
  if ((gm.WheelValue() > 0 || pageUp) && !backlog_.empty()) {
    OpenBacklog();
    gm.PlaySound("CursorEnter");
    return true;
  }
  // Unlike the cases above, this one falls through to false: toggling auto-advance doesn't use up
  // the frame.
  if (gm.IsButtonPressed(6)) {
    auto_ = !auto_;
    autoFrames_ = 0;
    gm.PlaySound(auto_ ? "CursorEnter" : "Cancel");
  }
  return false;
}

int CStoryComforts::RevealEvery() const {
  switch (speed_) {
    case CPreferences::kTextSlow:
      return 6;
    case CPreferences::kTextFast:
      return 1;
    case CPreferences::kTextInstant:
      // Zero makes Tick reveal nothing; AfterReveal then supplies the whole text at once.
      return 0;
    default:
      return story::kRevealEvery;
  }
}

void CStoryComforts::AfterReveal(story::PageCounters& counters, int textLength) const {
  // Taking the maximum means a count already past the text length is never pulled back.
  if (speed_ == CPreferences::kTextInstant) counters.revealed = std::max(counters.revealed, textLength);
}

bool CStoryComforts::AutoAdvanceDue(int revealed, int textLength) {
  if (!auto_ || revealed < textLength) {
    // The wait starts over until the text is fully out, so reveal time never counts towards it.
    autoFrames_ = 0;
    return false;
  }
  ++autoFrames_;
  // Longer pages wait longer, and a page without text waits only the base time. The result stays
  // true on later frames until StartPage or a toggle resets the count.
  return autoFrames_ > kAutoBaseFrames + kAutoPerUnit * std::max(textLength, 0);
}

void CStoryComforts::DrawOverlay(CSprite& sprite, const TextureRecord* window, const TextureRecord* plates,
                                 CTextFont* font) const {
  if (backlogOpen_) {
    for (int k = 0; k < kBacklogShown; ++k) {
      // The newest visible entry sits in the lowest panel. With a single entry the upper panels
      // get negative indexes and are skipped.
      const int i = backlogLast_ - (kBacklogShown - 1) + k;
      if (i < 0 || i >= static_cast<int>(backlog_.size())) continue;
      const BacklogEntry& e = backlog_[i];
      // A scaled panel is 288 * 0.85 = 244.8 high, so a step of 252 leaves a small gap between
      // panels.
      const float top = 8.0f + 252.0f * static_cast<float>(k);
      SpriteRecord panel = SpriteCell(0, 0, 985, 288, 20, top);
      panel.scaleY = kBacklogScale;
      sprite.DrawSprite(window, panel);
      if (e.namePlate >= 0) {
        // The sheet holds four plates per row, each 192 by 40: plate 6 is column 2, row 1, cut
        // from (384, 40).
        sprite.DrawSprite(plates, SpriteCell(192.0f * static_cast<float>(e.namePlate % 4),
                                             40.0f * static_cast<float>(e.namePlate / 4), 192, 40, 32, top));
      }
      if (font) font->DrawText(e.text, 150, static_cast<int>(top + 80.0f * kBacklogScale));
    }
    return;
  }
  if (auto_ && !hidden_ && font) font->DrawText(kAutoMarker, 44, 726);  // the window's lower left, clear of the plates
}
