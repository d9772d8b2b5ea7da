// The reading comforts of the story scene, on keys the story itself leaves alone: a backlog of the pages
// shown so far (wheel up or Page Up), auto-advance (A), a text speed, skipping only pages read before
// (holding the skip keys), and hiding the text box to look at the picture (middle button or H). With the
// preferences at their defaults and none of these keys touched, the story plays exactly as without them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Sprite.h"
#include "save/Preferences.h"
#include "story/PageCounters.h"
#include "story/ReadPages.h"

class CGameManager;
class CTextFont;

class CStoryComforts {
 public:
  struct BacklogEntry {
    int namePlate = -1;  // the plate shown with the page, -1 none
    std::string text;    // the page's text as the script holds it (Shift-JIS)
  };
  static constexpr int kBacklogShown = 3;     // entries on screen at once
  static constexpr int kBacklogLimit = 300;   // the oldest entries go beyond this
  static constexpr int kAutoBaseFrames = 60;  // auto-advance waits this long after the text is out,
  static constexpr int kAutoPerUnit = 2;      // plus this many frames for each unit of text

  // A story starts: the preferences are taken, the read pages loaded from `readPagesFile`.
  void Begin(const std::string& script, const CPreferences& prefs,
             const std::string& readPagesFile = CReadPages::kFile);
  // A page starts (after it has been read): notes whether it was read in an earlier play, marks it read
  // and adds it to the backlog.
  void StartPage(int page, int namePlate, const char* text);
  // The story ends or the scene goes: the read pages are written.
  void End();

  // One frame of normal play, before the story looks at its own keys. True when the frame belongs to the
  // comforts (the backlog is open, the box is hidden, or their key was just used): the story then neither
  // advances nor runs its timers.
  bool Update(CGameManager& gm);
  // Frames per revealed unit at the chosen text speed (the story's own rule is every third frame); 0 shows
  // the whole page at once.
  int RevealEvery() const;
  // After the frame's reveal step: the instant speed shows everything.
  void AfterReveal(story::PageCounters& counters, int textLength) const;
  // Whether holding the skip keys may pass this page.
  bool HoldSkipAllowed() const { return skip_ == CPreferences::kSkipAll || pageWasRead_; }
  // Counts the frames the whole text has been out; true on the frame auto-advance asks for the next page.
  bool AutoAdvanceDue(int revealed, int textLength);

  // Drawing: the box, the plates and the balloons stay away while hidden; the marker shows auto-advance;
  // the backlog covers the screen with the text window's panel, one per page.
  bool BoxHidden() const { return hidden_; }
  void DrawOverlay(CSprite& sprite, const TextureRecord* window, const TextureRecord* plates,
                   CTextFont* font) const;

  bool BacklogOpen() const { return backlogOpen_; }
  bool AutoOn() const { return auto_; }
  int BacklogLast() const { return backlogLast_; }
  const std::vector<BacklogEntry>& Backlog() const { return backlog_; }
  bool PageWasRead() const { return pageWasRead_; }

 private:
  bool UpdateBacklog(CGameManager& gm, bool pageUp, bool pageDown);
  void OpenBacklog();

  std::string script_;
  std::string readPagesFile_;
  CReadPages read_;
  int speed_ = CPreferences::kTextNormal;
  int skip_ = CPreferences::kSkipAll;
  bool auto_ = false;
  int autoFrames_ = 0;
  bool pageWasRead_ = false;
  bool hidden_ = false;
  bool backlogOpen_ = false;
  int backlogLast_ = -1;  // the newest entry on screen while the backlog is open
  std::vector<BacklogEntry> backlog_;
  uint32_t previousBits_ = 0;  // the comforts' own keys in the previous frame, for their presses
};
