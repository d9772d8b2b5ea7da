// The player's own preferences of the desktop program (window, scaling, gamepad, focus, ...), kept in
// tembrow.ini under the XDG config folder. They are not the game's settings: Setting.sav never holds them,
// and with every preference at its default the game behaves exactly as without the file.
//
// The file is plain INI, one section per area:
//   [window]  width=1024  height=768  x=-1  y=-1  fullscreen=false  scaling=linear  pause_unfocused=true
//   [input]   gamepad=true
//   [story]   text_speed=normal  auto_advance=false  skip=all
// Reading never fails: a missing file gives the defaults; an unknown section or key, or a value that is not
// of its key's type or lies outside its range, keeps that key's default and prints one line on stderr.
//
// Adding a preference is one line in TEMBROW_PREFERENCES below, which declares the member, its default, its
// range and its place in the file, e.g. for a [story] section:
//   PREF_INT(storyTextSpeed, "story", "text_speed", 2, 0, 5)
//   PREF_BOOL(storyAutoAdvance, "story", "auto_advance", false)
//   PREF_CHOICE(storySkip, "story", "skip", 0, "read|all")    (stored as the index of the word)
// The key then reads, validates, writes and appears in the file without any other change.
#pragma once

#include <string>

// PREF_INT(member, section, key, default, min, max): a whole number within [min, max].
// PREF_BOOL(member, section, key, default): true/false (also 1/0, yes/no, on/off when read).
// PREF_CHOICE(member, section, key, default index, "word0|word1|..."): one of the words, held as its index.
#define TEMBROW_PREFERENCES(PREF_INT, PREF_BOOL, PREF_CHOICE)                                     \
  PREF_INT(windowWidth, "window", "width", 0, 0, 16384) /* 0: chosen at start from the desktop */ \
  PREF_INT(windowHeight, "window", "height", 0, 0, 16384)                                         \
  PREF_INT(windowX, "window", "x", -1, -1, 65535) /* -1: centred */                               \
  PREF_INT(windowY, "window", "y", -1, -1, 65535)                                                 \
  PREF_BOOL(fullscreen, "window", "fullscreen", false)                                            \
  PREF_CHOICE(scaling, "window", "scaling", 0, "linear|integer")                                  \
  PREF_BOOL(pauseUnfocused, "window", "pause_unfocused", true)                                    \
  PREF_BOOL(gamepad, "input", "gamepad", true)                                                    \
  PREF_CHOICE(storyTextSpeed, "story", "text_speed", 1, "slow|normal|fast|instant")               \
  PREF_BOOL(storyAutoAdvance, "story", "auto_advance", false) /* auto-advance on at story start */ \
  PREF_CHOICE(storySkip, "story", "skip", 1, "read|all") /* what holding the skip keys skips */

class CPreferences {
 public:
  // Indexes of the PREF_CHOICE words.
  enum Scaling { kScaleLinear = 0, kScaleInteger = 1 };
  enum TextSpeed { kTextSlow = 0, kTextNormal = 1, kTextFast = 2, kTextInstant = 3 };
  enum Skip { kSkipRead = 0, kSkipAll = 1 };

#define TEMBROW_PREF_MEMBER_INT(member, section, key, def, lo, hi) int member = def;
#define TEMBROW_PREF_MEMBER_BOOL(member, section, key, def) bool member = def;
#define TEMBROW_PREF_MEMBER_CHOICE(member, section, key, def, words) int member = def;
  TEMBROW_PREFERENCES(TEMBROW_PREF_MEMBER_INT, TEMBROW_PREF_MEMBER_BOOL, TEMBROW_PREF_MEMBER_CHOICE)
#undef TEMBROW_PREF_MEMBER_INT
#undef TEMBROW_PREF_MEMBER_BOOL
#undef TEMBROW_PREF_MEMBER_CHOICE

  // $XDG_CONFIG_HOME/tembrow/tembrow.ini; without XDG_CONFIG_HOME (or with a relative one, which the XDG
  // rules say to ignore) $HOME/.config/tembrow/tembrow.ini. Empty when neither can be told.
  static std::string DefaultPath();

  // Reads the file; a missing file leaves the defaults. Returns whether the file existed. Problems go to
  // stderr, one line each, naming the file.
  bool Load(const std::string& path);
  // The same from text; `origin` names it in messages.
  void LoadText(const std::string& text, const std::string& origin);
  // Writes every key, keeping the file's other lines (comments, unknown keys) where they were; the folder is
  // created. A file that already holds the text is left alone. False when it cannot be written.
  bool Save(const std::string& path) const;
  // The text Save writes over `existing` (the file's current text, empty for none).
  std::string SaveText(const std::string& existing) const;

  bool operator==(const CPreferences& other) const;
  bool operator!=(const CPreferences& other) const { return !(*this == other); }
};
