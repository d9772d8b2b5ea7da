// The extras screen reached from the title: a gallery of the sixteen event pictures, a music room with a
// small player for the fourteen tracks, and the two volume levels. What is unlocked comes from the settings
// file, so it is shared by every game; volume changes are written to the file at once.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct GalleryState {
  int32_t phase = 1;  // 1 fading in, 2 running, 0 fading out
  int32_t fade = 255;
  int32_t inputWait = 0;
  int32_t menuItem = -1;  // side menu: 0 pictures, 1 music, 2 settings, 3 back, -1 none
  int32_t section = 0;    // 0 pictures, 1 music, 2 settings, 3 picture full view, 4 music track change
  int32_t item = -1;      // selection inside the section, -1 none (focus on the side menu)
  int32_t level = -1;     // settings: the volume level under the pointer
  int32_t newTrack = -1, currentTrack = 0;
  uint8_t editing = 0;  // settings: the volume rows take the direction keys
  uint8_t stopped = 0, paused = 0, switching = 0;
  float discAngle = 0.0f, discSpeed = 0.01f;
  int32_t discOffset = 0, discAlpha = 255;
  int32_t pictureUnlocked[16] = {};
  int32_t picturesUnlocked = 0;
  int32_t trackUnlocked[14] = {};
  int32_t tracksUnlocked = 0;
};

class CGalleryScene : public CScene {
 public:
  static constexpr int kPictureCount = 16;
  static constexpr int kTrackCount = 14;
  // Items of the music section besides the tracks 0-13.
  static constexpr int kStop = 18, kPrevious = 19, kNext = 20, kPlayPause = 21;

  explicit CGalleryScene(int32_t argument);
  ~CGalleryScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const GalleryState& State() const { return s_; }

  static const char* PictureFile(int position);
  static const char* TrackFile(int track);
  // The nearest unlocked track before (step -1) or after (+1) `from`, wrapping between 13 and 0, at most 14
  // steps; `from` itself when no other is unlocked.
  static int NearestUnlocked(const int32_t unlocked[kTrackCount], int from, int step);

 private:
  void RunSideMenu(bool moved);
  void RunPictures(bool moved, bool confirm);
  void RunFullView();
  void RunMusic(bool moved, bool confirm);
  void RunTrackChange(bool moved);
  void RunSettings(bool moved);
  void HoverTracks(bool moved, bool withButtons);
  void SetVolume(int row, int level);
  void StartSwitch(int track);

  void DrawSideMenu();
  void DrawPictures();
  void DrawMusic();
  void DrawSettings();
  void DrawCount(int count, int of);

  GalleryState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord background_, parts_, thumbnails_, discs_, fullView_;
};
