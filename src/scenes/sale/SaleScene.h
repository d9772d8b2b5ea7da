// The sale day: one time slot of shop-keeping in the 3D shop. Preparation (walk, put goods on the display
// places, decor, open the shop), the open phase (a clock of 5400 ticks while customers come and buy, the
// rush), the closing sign, and the results; then the next time slot, or the day change and the town map.
//
// The scene owns the fade and phase machine, the clock and the speed, the closing sequence, the music, the
// camera and the room models, and drives its components in a fixed order every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/SceneBase.h"
#include "gfx/DecodeAhead.h"
#include "game/SoundChannels.h"
#include "gfx/ModelPose.h"
#include "gfx/Sprite.h"
#include "gfx/TextureLoader.h"
#include "scenes/sale/ShopInterior.h"

class CSaleManager;
class CShelfDisplay;
class CVisitorManager;
class CEmotionManager;
class CSkinModel;
class CStaticModel;

struct SaleSceneState {
  int32_t fadeState = 1;  // 0 fading out, 1 fading in, 2 running
  int32_t salePhase = 0;  // 0 preparation, 1 open, 2 results
  int32_t exitCode = -1;  // 0 results confirmed, 1 open the shop, 2 close without selling, 3 tutorial over
  uint8_t fadingIn = 0;
  uint8_t timeUp = 0;
  int32_t clockTicks = 0;
  int32_t framesSinceOpen = 0;
  float spawnMeter[5] = {500.0f, 0, 0, 0, 0};
  uint8_t tutorialDay = 0;
  SpriteRecord closingSign;
  int32_t closingFrame = 0;
  int32_t closingTick = 0;
  float pointerFloor[3] = {};
  float cameraAngle = 45;
  float cameraDistance = 22;
  int32_t ticksThisFrame = 1;
};

class CSaleScene : public CScene {
 public:
  // Room model slots.
  enum Room {
    kShell,
    kWindow,
    kShelf1,
    kShelf2,
    kShelf3,
    kShelf4,
    kShelf5,
    kExterior,
    kLight,
    kBackground,
    kDoor,
    kRoomCount
  };

  explicit CSaleScene(int32_t argument);
  ~CSaleScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const SaleSceneState& State() const { return s_; }
  SaleSceneState& MutableState() { return s_; }
  CSaleManager* Manager() const { return manager_.get(); }
  CShelfDisplay* ShelfDisplay() const { return shelves_.get(); }
  CVisitorManager* Visitors() const { return visitors_.get(); }
  CEmotionManager* Emotions() const { return emotions_.get(); }

  // The eye of the sale-day camera for an angle (degrees) and distance; the look-at point by shop size.
  // The pictures the scene loads as it is built, the longest decode first (for decoding ahead).
  static void SheetsAhead(std::vector<gfx::ImageRequest>& out);
  static void CameraEye(float angleDegrees, float distance, float eye[3]);
  static void CameraAt(int shopSize, float at[3]);
  // The floor point (y = 0) under a screen point of the 1024 x 768 screen, seen through the camera.
  static bool FloorPoint(const float eye[3], const float at[3], float screenX, float screenY, float out[3]);
  // The sign's source cell for its animation frame and the time of day.
  static void SignCell(int closingFrame, int timeOfDay, float& left, float& top);

 private:
  void FadeAndPhase();
  void ClosingSequence();
  bool CustomersPresent() const;
  void SwitchMusic(const char* file, int track);
  void UpdateCamera();
  void LoadRoom();

  SaleSceneState s_;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  shop_interior::InteriorTextures interiorTextures_;
  TextureRecord signTexture_{};
  std::unique_ptr<CSaleManager> manager_;
  std::unique_ptr<CShelfDisplay> shelves_;
  std::unique_ptr<CVisitorManager> visitors_;
  std::unique_ptr<CEmotionManager> emotions_;
  std::unique_ptr<CSkinModel> skinned_[kRoomCount];
  std::unique_ptr<CStaticModel> statics_[kRoomCount];
  ModelPose roomPose_;
};
