// The story scene: plays one story script as an adventure-style dialogue. A full-screen background, up to two
// portraits with expressions and emotion balloons, a text window with a name plate and a typewriter reveal,
// music and one-shot sounds. The scene argument picks the story (a number, or one of the three story pools);
// when the script ends the scene hands over to the scene the story leads to.
#pragma once

#include <cstdint>
#include <vector>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"
#include "story/PageCounters.h"
#include "story/ScriptPage.h"
#include "gfx/DecodeAhead.h"
#include "story/StoryComforts.h"
#include "story/StoryTables.h"

class CAdvScene : public CScene {
 public:
  explicit CAdvScene(int32_t argument);
  ~CAdvScene() override;
  CAdvScene(const CAdvScene&) = delete;
  CAdvScene& operator=(const CAdvScene&) = delete;

  void LoadScene() override;
  void Action() override;
  // The sheets the story the argument picks (with the game's flags and day as they are) loads as it is built,
  // in order (for decoding ahead of the scene); see SheetsOfStory.
  static void SheetsAhead(int32_t argument, std::vector<gfx::ImageRequest>& out);
  // The sheets every story loads as it is built, in order; the cast's sheets that the story's script never
  // shows are marked checkOnly (on the desktop they are checked, not made textures, until a page shows them).
  static void SheetsOfStory(int story, std::vector<gfx::ImageRequest>& out);
  void Draw() override;

  // Reads page `currentPage` of the story's script and carries out what that story sets on every page read.
  void ReadPage();
  void ApplyMusic(int music);
  void ApplyBackground(int background);
  void PlayScriptSound(int soundEffect);

  // What the scene shows, for tests.
  int StoryId() const { return storyId_; }
  const ScriptPage& Page() const { return page_; }
  const story::PageCounters& Counters() const { return counters_; }
  bool PageFadeOut() const { return pageFadeOut_; }
  bool Ending() const { return ending_; }
  bool TutorialOverlay() const { return tutorialOverlay_; }
  bool MusicStopped() const { return musicStopped_; }
  const char* DisplayText() const { return display_; }
  const SpriteRecord& Body(int slot) const { return body_[slot]; }
  const SpriteRecord& Balloon(int slot) const { return balloon_[slot]; }
  const CStoryComforts& Comforts() const { return comforts_; }

 private:
  void LoadTextures();
  void LoadPageSheets();  // the sheets of the page's cast that were only checked, now that a page shows them
  void SetUpRecords();
  void AdvancePage();
  void RequestExit();
  void PlaceSlots();
  void UpdateBalloons();
  void HoldBodiesOpaque();
  int Character(int slot) const { return slot == 0 ? page_.leftCharacter : page_.rightCharacter; }
  int Expression(int slot) const { return slot == 0 ? page_.leftExpression : page_.rightExpression; }
  int Entrance(int slot) const { return slot == 0 ? page_.leftEntrance : page_.rightEntrance; }
  int Emotion(int slot) const { return slot == 0 ? page_.leftEmotion : page_.rightEmotion; }
  bool FadingIn() const;
  void DrawPortrait(int slot, bool withBalloon);

  int32_t argument_;
  int storyId_ = 0;
  ScriptPage page_;
  story::PageCounters counters_;
  bool pageFadeOut_ = false;
  bool ending_ = false;
  bool tutorialOverlay_ = false;
  bool musicStopped_ = false;
  bool exitRequested_ = false;
  char display_[255] = {};

  std::unique_ptr<CSprite> sprite_;
  CSoundChannels sounds_;
  CStoryComforts comforts_;

  TextureRecord backgroundTexture_, windowTexture_, tutorialTexture_, tutorialRuiTexture_,
      tutorialSofiTexture_;
  TextureRecord bodyTexture_[story::kCastCount];
  TextureRecord speakerTexture_[story::kCastCount];
  TextureRecord faceTexture_[story::kFaceSheetCount + 1];  // index = sheet number 1-13
  TextureRecord emotionTexture_, namePlateTexture_, iconTexture_;
  std::vector<SpriteSheet> checkedSheets_;  // only checked as the scene was built, not loaded yet

  SpriteRecord background_, window_, namePlate_, icon_, tutorial_, tutorialRui_, tutorialSofi_;
  SpriteRecord body_[2], face_[2], balloon_[2];
};
