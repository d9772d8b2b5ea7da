/*
 * Runs the shop's sale as one scene: it loads the room and the sale's components, steps them once
 * a frame in Action and paints them in Draw. Action moves the fade and phase first, then updates
 * the manager, carries its answers to the shelves, save slots and music, and after that steps
 * customers and balloons. s_ holds what these steps share: salePhase is 0 while preparing, 1 for
 * the sale and 2 for the results, and timeUp starts the closing sequence. LoadScene has to run
 * before Action and Draw, which use the components without testing that they exist.
 */
#include "scenes/sale/SaleScene.h"

#include <cmath>
#include <vector>

#include "app/Random.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "gfx/CameraManager.h"
#include "gfx/Render.h"
#include "gfx/SkinMesh.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/SkinModel.h"
#include "gfx/StaticMeshCache.h"
#include "gfx/StaticModel.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/CustomerManager.h"
#include "scenes/sale/CustomerSpawn.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/ShopInterior.h"
#include "scenes/sale/VisitorBalloonManager.h"

namespace {
constexpr float kDegrees = 0.017453292f;
constexpr int kMusicSpring = 3, kMusicOpen = 4, kMusicRush = 5;
constexpr const char* kSignSheet = "DATA/Sprite/clock_closed.pxa";  // the closing sign
}  // namespace

CSaleScene::CSaleScene(int32_t argument) {
  // Only the low byte of the argument counts; 1 makes this the tutorial day, which LoadScene
  // passes on to the manager.
  s_.tutorialDay = (argument & 0xFF) == 1 ? 1 : 0;
  Construct();
}

CSaleScene::~CSaleScene() {
  // The components go before the room, the room before the sign's texture; customers before their
  // balloons.
  shelves_.reset();
  manager_.reset();
  visitors_.reset();
  // The manager and the customers were both handed this object's plain pointer in LoadScene, so it
  // has to outlive them.
  emotions_.reset();
  for (auto& m : skinned_) m.reset();
  for (auto& m : statics_) m.reset();
  CSprite::ReleaseTexture(signTexture_);
}

// The sign's request carries the size and colour that LoadScene later passes to LoadTexture; a
// change to one belongs in the other too.
void CSaleScene::SheetsAhead(std::vector<gfx::ImageRequest>& out) {
  // The closing sign first, then in the order loaded: the room's pictures, the sale day's sheets and the
  // goods' sheets.
  out.push_back({kSignSheet, 3072, 3456, 0xFF00FF00u});
  int count = 0;
  const std::string* list = shop_interior::PreloadList(count);
  for (int i = 0; i < count; ++i) out.push_back({list[i], 0, 0, 0});
  CSaleManager::SheetsAhead(out);
  shop_interior::SheetsAhead(out);
}

void CSaleScene::LoadScene() {
  CGameManager* gm = CGameManager::Instance();
  gm->RefreshSettings();
  if (CTextureCache* cache = CTextureCache::Instance()) {
    // Worker threads decode the scene's pictures while the first ones are loaded here.
    std::vector<gfx::ImageRequest> ahead;
    SheetsAhead(ahead);
    cache->Expect(ahead);
    int count = 0;
    const std::string* list = shop_interior::PreloadList(count);
    for (int i = 0; i < count; ++i) cache->GetTexture(list[i], 0);
  }
  sprite_ = std::make_unique<CSprite>();
  sprite_->LoadTexture(kSignSheet, 3072, 3456, signTexture_, 0xFF00FF00u);
  s_.closingSign = SpriteRecord{};
  s_.closingSign.srcRight = 1024;
  s_.closingSign.srcBottom = 768;
  s_.closingSign.x = 320;
  // Starts above the screen. ClosingSequence adds 25 a frame, and 24 steps bring it to exactly 96.
  s_.closingSign.y = -504;
  s_.closingSign.alpha = 255;

  manager_ = std::make_unique<CSaleManager>();
  manager_->Initialise(s_.tutorialDay != 0);
  shelves_ = std::make_unique<CShelfDisplay>();
  shelves_->Initialise();
  visitors_ = std::make_unique<CVisitorManager>();
  CVisitorManager::Preload();
  emotions_ = std::make_unique<CEmotionManager>();
  manager_->SetEmotionManager(emotions_.get());
  visitors_->SetEmotionManager(emotions_.get());

  LoadRoom();
  s_.cameraAngle = 45;
  s_.cameraDistance = 22;
  roomPose_ = ModelPose{};
  roomPose_.scale = {10, 10, 10};

  s_.spawnMeter[0] = 500.0f;
  s_.framesSinceOpen = 0;
  // Starts fully covered with the fade running in, so the manager is told it is running only once
  // fadeState reaches 2.
  gm->SetFadeLevel(255);
  s_.fadeState = 1;
  s_.salePhase = 0;
  s_.clockTicks = 0;
  s_.timeUp = 0;
  s_.closingFrame = s_.closingTick = 0;
  SwitchMusic("DATA/Sound/Spring.wav", kMusicSpring);
  UpdateCamera();
}

void CSaleScene::LoadRoom() {
  // The shop size picks the room's files here, and CameraAt and the shelves drawn in Draw go by
  // the same slot.
  const int size = CGameManager::Instance()->Slot(slot::Upgrade + 5);
  platform::IRenderDevice* device = services::Get().render;
  if (CSkinMeshCache* skins = CSkinMeshCache::Instance())
    skins->Get("DATA/XFile/heya_01.xsy", 0xFF000001u, device);
  for (int r = 0; r < kRoomCount; ++r) {
    const std::string file = shop_interior::RoomFile(r, size);
    if (shop_interior::RoomIsSkinned(r)) {
      if (CSkinMeshCache* skins = CSkinMeshCache::Instance()) skins->Get(file, 0xFF000001u, device);
      skinned_[r] = std::make_unique<CSkinModel>();
      skinned_[r]->SetMesh(file);
    } else {
      if (CStaticMeshCache* statics = CStaticMeshCache::Instance()) statics->Get(file, 0xFF000001u, device);
      statics_[r] = std::make_unique<CStaticModel>();
      statics_[r]->SetMesh(file);
    }
  }
  // The door waits paused on its first track until Action lets it play at opening.
  if (skinned_[kDoor] && skinned_[kDoor]->Animator()) {
    skinned_[kDoor]->Animator()->ChangeTrack(0);
    skinned_[kDoor]->Animator()->SetPaused(true);
  }
}

void CSaleScene::SwitchMusic(const char* file, int track) {
  CGameManager* gm = CGameManager::Instance();
  music_.StartMusic(file);
  // The settings are written only the first time a track is heard, so later switches cost no
  // write.
  if (gm->Settings()[setting::MusicHeard + track] == 0) {
    gm->MarkMusicHeard(track);
    gm->WriteSettings();
  }
}

// The distance is measured along the floor from the origin, not from the look-at point, and the
// height stays 14. 45 degrees and 22 give about (-15.6, 14, -15.6).
void CSaleScene::CameraEye(float angleDegrees, float distance, float eye[3]) {
  const float a = angleDegrees * kDegrees;
  eye[0] = -distance * std::cos(a);
  eye[1] = 14;
  eye[2] = -distance * std::sin(a);
}

void CSaleScene::CameraAt(int shopSize, float at[3]) {
  at[0] = shopSize == 0 ? 3.0f : 0.5f;
  at[1] = 0;
  at[2] = 1;
}

// Casts a ray from the eye through a screen point and returns where it meets the floor at y 0. It
// returns false and leaves out untouched when the ray runs level or the floor lies behind the eye.
bool CSaleScene::FloorPoint(const float eye[3], const float at[3], float screenX, float screenY,
                            float out[3]) {
  // The left-handed look-at basis and the 30 degree field of view of the scene camera, 4:3.
  glm::vec3 e(eye[0], eye[1], eye[2]), t(at[0], at[1], at[2]);
  glm::vec3 forward = glm::normalize(t - e);
  glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  glm::vec3 up = glm::cross(forward, right);
  const float tanHalf = std::tan(0.5235988f / 2);
  const float aspect = 1024.0f / 768.0f;
  // Maps the screen to -1..1 with y turned upwards. The middle (512, 384) gives 0 and 0, so the
  // ray is plain forward and lands on the look-at point, which CameraAt puts on the floor.
  const float nx = (screenX / 1024.0f) * 2 - 1;
  const float ny = 1 - (screenY / 768.0f) * 2;
  glm::vec3 dir = forward + right * (nx * tanHalf * aspect) + up * (ny * tanHalf);
  if (std::fabs(dir.y) < 1e-6f) return false;
  // Solves eye height + k * dir.y = 0: from height 14 with dir.y at -0.5, k is 28.
  const float k = -e.y / dir.y;
  if (k < 0) return false;
  glm::vec3 p = e + dir * k;
  out[0] = p.x;
  out[1] = 0;
  out[2] = p.z;
  return true;
}

// The sheet has 8 columns and two rows for each time of day. Frame 10 at time 1 is column 2, row 1
// + 2 = 3, which gives left 768 and top 1728.
void CSaleScene::SignCell(int closingFrame, int timeOfDay, float& left, float& top) {
  const int column = closingFrame % 8;
  const int row = closingFrame / 8 + 2 * timeOfDay;
  left = 384.0f * column;
  top = 576.0f * row;
}

bool CSaleScene::CustomersPresent() const { return visitors_ && visitors_->AnyPresent(); }

// fadeState 0 covers the screen, 1 uncovers it and 2 is normal running. The exit code is taken up
// in state 2 but acted on only when the screen is covered, so the change is not seen.
void CSaleScene::FadeAndPhase() {
  CGameManager* gm = CGameManager::Instance();
  if (s_.fadeState == 0) {
    gm->AddFadeLevel(5);
    if (gm->GetFadeLevel() > 250) {
      switch (s_.exitCode) {
        case 0:
          gm->AdvanceTimeSlot();
          // A time of day back at 0 means the slots have wrapped round, and the day advances as
          // well.
          if (gm->Slot(slot::TimeOfDay) == 0) {
            gm->AdvanceDay();
            gm->RequestScene(3, CGameManager::PackSceneArgument(0, 0, 0, 1));
          } else {
            gm->RequestScene(5, 0);
          }
          break;
        case 1:
          // This exit stays in the scene and uncovers it again in phase 1. fadingIn is cleared by
          // the next call, so the manager's Update sees it for one frame.
          s_.fadeState = 1;
          s_.salePhase = 1;
          s_.fadingIn = 1;
          break;
        case 2:
          gm->RequestScene(3, 0);
          break;
        case 3:
          gm->RequestScene(8, CGameManager::PackSceneArgument(0, 0, 0, 8));
          break;
        default:
          break;
      }
    }
  } else if (s_.fadeState == 1) {
    gm->AddFadeLevel(-5);
    if (gm->GetFadeLevel() < 5) s_.fadeState = 2;
    s_.fadingIn = 0;
  } else {
    s_.exitCode = manager_->ExitRequest();
    if (s_.exitCode != -1) s_.fadeState = 0;
    s_.fadingIn = 0;
    // Comes after the manager's exit request is read, so the exit code 0 set by the closing
    // sequence is not overwritten by it.
    if (s_.timeUp) ClosingSequence();
  }
}

// Does one step a frame: the sign drops, plays its frames, fades out, and then the results are
// computed and waited for.
void CSaleScene::ClosingSequence() {
  CGameManager* gm = CGameManager::Instance();
  SpriteRecord& sign = s_.closingSign;
  if (sign.y < 96) {
    sign.y += 25;
  } else if (s_.closingFrame < 15) {
    s_.closingTick += 1;
    // The picture changes on every fifth call, so the 15 changes take 75 frames.
    if (s_.closingTick > 4) {
      s_.closingFrame += 1;
      s_.closingTick = 0;
    }
  } else if (!CustomersPresent() && sign.alpha == 0) {
    // Reached only with the sign gone and the shop empty. The first pass computes the results and
    // moves to phase 2; later passes wait for the press after the last stage.
    if (!manager_->s.resultsReady) {
      manager_->ComputeResults();
      s_.salePhase = 2;
    } else if (manager_->s.resultsWait > 89 && (gm->IsButtonPressed(0) || gm->IsMouseClicked(0))) {
      s_.exitCode = 0;
      s_.fadeState = 0;
    }
  } else {
    // Also runs while customers linger after the sign has faded; the test below then brings -2
    // back to 0.
    sign.alpha -= 2;
    if (sign.alpha < 6) sign.alpha = 0;
  }
}

void CSaleScene::UpdateCamera() {
  const int size = CGameManager::Instance()->Slot(slot::Upgrade + 5);
  if (s_.cameraDistance < 6) s_.cameraDistance = 6;
  if (s_.cameraDistance > 30) s_.cameraDistance = 30;
  float eye[3], at[3];
  CameraAt(size, at);
  CameraEye(s_.cameraAngle, s_.cameraDistance, eye);
  // Back to 45 after use, so another angle set beforehand lasts for one update.
  s_.cameraAngle = 45;
  if (CCameraManager* cameras = CCameraManager::Instance()) {
    if (CCamera* camera = cameras->Camera(0)) {
      camera->mode = 1;  // held where the scene puts it
      camera->aspect = 1024.0f / 768.0f;
      camera->eye = {eye[0], eye[1], eye[2]};
      camera->at = {at[0], at[1], at[2]};
      camera->target = camera->at;
      camera->offset = camera->eye - camera->at;
    }
  }
}

void CSaleScene::Action() {
  CGameManager* gm = CGameManager::Instance();
  CSaleManager& m = *manager_;
  music_.KeepMusicLooping();
  Random();
  FadeAndPhase();

  // The speed setting counts only while the shop is open. A faster sale repeats the spawn, clock
  // and balloon steps 3 or 10 times in a frame, rather than using a larger step.
  int ticks = 1;
  if (m.s.shopOpen) {
    const int speed = gm->Slot(slot::SaleSpeed);
    if (speed == 1) ticks = 3;
    if (speed == 2) ticks = 10;
  }
  s_.ticksThisFrame = ticks;

  {
    const int size = gm->Slot(slot::Upgrade + 5);
    float eye[3], at[3];
    CameraAt(size, at);
    CameraEye(s_.cameraAngle, s_.cameraDistance, eye);
    float p[3] = {0, 0, 0};
    // When the pointer's ray misses the floor, the last point found is kept.
    if (FloorPoint(eye, at, float(gm->PointerX()), float(gm->PointerY()), p)) {
      s_.pointerFloor[0] = p[0];
      s_.pointerFloor[1] = p[1];
      s_.pointerFloor[2] = p[2];
    }
  }

  sale::SaleFrameInput in;
  in.running = s_.fadeState == 2;
  in.salePhase = s_.salePhase;
  in.fadingIn = s_.fadingIn != 0;
  in.timeUp = s_.timeUp != 0;
  in.pointerX = s_.pointerFloor[0];
  in.pointerY = s_.pointerFloor[1];
  in.pointerZ = s_.pointerFloor[2];
  in.ticks = ticks;
  // Has to run before the manager's facing cell, placement, decor choice and music flags are read
  // below, so they are this frame's answers.
  m.Update(in);
  if (visitors_->ArrivedAtRegister()) m.s.registerTimer = 60;

  m.EmitAssistantEmotion();

  int fa = 0, fb = 0;
  m.FacingCell(fa, fb);
  shelves_->SetFacingCell(fa, fb);
  shelves_->SetPlacement(m.TakePlacement());
  shelves_->Update();
  if (s_.salePhase == 0) m.s.selectedPlace = shelves_->CurrentPlace();

  const int decor = m.TakeDecorChoice();
  // Page and choice are packed in one number: 23 is choice 3 of page 2, and -1 means nothing was
  // chosen.
  if (decor != -1) gm->Slot(slot::DecorChoice + decor / 10) = decor % 10;

  // On the tutorial day customers come only at step 11 and the clock stands still, so time cannot
  // run out here.
  if (m.s.shopOpen && !s_.timeUp) {
    if (!m.s.tutorialDay) {
      for (int i = 0; i < ticks; ++i) {
        customer::SpawnStep(s_.spawnMeter, false, *visitors_);
        s_.clockTicks += 1;
      }
    } else if (m.TutorialAt(11)) {
      customer::SpawnStep(s_.spawnMeter, true, *visitors_);
    }
    if (s_.clockTicks > sale::kOpenTicks - 1) {
      // The clock is held on its last tick. timeUp closes this block from the next frame on, so
      // the sound starts once.
      s_.clockTicks = sale::kOpenTicks - 1;
      s_.timeUp = 1;
      gm->RestartSound("TimeUp");
    }
  }
  // With both flags set the rush music is started last and stays. Clearing them makes each request
  // count once.
  if (m.s.restoreMusic) SwitchMusic("DATA/Sound/Open.wav", kMusicOpen);
  if (m.s.rushMusic) SwitchMusic("DATA/Sound/Open2.wav", kMusicRush);
  m.s.restoreMusic = 0;
  m.s.rushMusic = 0;

  if (!m.s.tutorialDay || m.TutorialAt(11) || m.TutorialAt(13)) {
    visitors_->UpdateAll(s_.timeUp != 0, ticks);
    for (int i = 0; i < ticks; ++i) {
      visitors_->EmitEmotions();
      emotions_->UpdateAll();
    }
  }

  UpdateCamera();

  CSkinModel* door = skinned_[kDoor].get();
  // The door plays for 60 frames, counted in frames and not in ticks, so the sale speed does not
  // shorten it. On the 60th the spawn meters are set up anew; the counter then stays at 60, so
  // this happens once.
  if (m.s.shopOpen && s_.framesSinceOpen < 60) {
    s_.framesSinceOpen += 1;
    if (door && door->Animator()) door->Animator()->SetPaused(false);
    if (s_.framesSinceOpen == 60) customer::InitSpawnMeters(s_.spawnMeter);
  } else if (door && door->Animator()) {
    door->Animator()->SetPaused(true);
  }
  EndAction();
}

void CSaleScene::Draw() {
  CGameManager* gm = CGameManager::Instance();
  const int size = gm->Slot(slot::Upgrade + 5);
  const int timeOfDay = gm->Slot(slot::TimeOfDay);
  CSkinMesh* shelfMeshes[5] = {};
  for (int i = 0; i < 5; ++i) {
    if (skinned_[kShelf1 + i]) shelfMeshes[i] = skinned_[kShelf1 + i]->Mesh();
  }
  // Reads the decor slots on each draw, so a choice stored by Action shows in the same frame. It
  // has to come before the shelves and shell are drawn.
  shop_interior::ApplyInteriorTextures(skinned_[kShell] ? skinned_[kShell]->Mesh() : nullptr, shelfMeshes,
                                       &gm->Slot(slot::DecorChoice), timeOfDay, interiorTextures_);
  for (int i = 0; i < 5; ++i) {
    if (shop_interior::ShelfDrawn(i + 1, size) && skinned_[kShelf1 + i])
      skinned_[kShelf1 + i]->Draw(roomPose_);
  }
  if (skinned_[kShell]) skinned_[kShell]->Draw(roomPose_);
  // The street after the room: where the room hides it, its fragments fail the depth test before they are
  // textured (the street under the floor cost llvmpipe about 2.5 ms of its 20 a frame). The same pixels:
  // the street, shelves and shell are opaque everywhere (textures without a translucent texel, materials
  // and pose at full alpha), so the nearer one shows in either order, and the street lies 0.02 below the
  // floor, so no pixel sees the two at one depth (ModelKitFiles checks the files for both).
  if (statics_[kExterior]) statics_[kExterior]->Draw(roomPose_);
  visitors_->DrawAll();
  // Drawn half transparent after the street and customers, so they show through it. The alpha is
  // set on a copy, or the rest of the room would turn transparent too.
  ModelPose window = roomPose_;
  window.alpha = 150;
  if (skinned_[kWindow]) skinned_[kWindow]->Draw(window);
  if (skinned_[kDoor]) skinned_[kDoor]->Draw(roomPose_);
  manager_->DrawFigures();
  if (timeOfDay == 2 && statics_[kLight]) {
    ModelPose light = roomPose_;
    light.alpha = 30;
    statics_[kLight]->Draw(light);
  }
  if (statics_[kBackground]) statics_[kBackground]->Draw(roomPose_);
  shelves_->Draw();
  if (CCameraManager* cameras = CCameraManager::Instance()) emotions_->DrawAll(cameras->Camera(0));

  manager_->DrawOverlay(s_.salePhase);
  // Scales the clock to 0..119; Action holds clockTicks below kOpenTicks, so 120 is not reached.
  gm->DrawDayDisplay(s_.clockTicks * 120 / sale::kOpenTicks, false);
  manager_->DrawSecondLayer();
  // The cell is set on a copy, while s_.closingSign keeps the place and alpha that ClosingSequence
  // moves. The sign lies over both overlay layers, and the fade comes last to cover everything.
  SpriteRecord sign = s_.closingSign;
  SignCell(s_.closingFrame, timeOfDay, sign.srcLeft, sign.srcTop);
  sign.srcRight = sign.srcLeft + 384;
  sign.srcBottom = sign.srcTop + 576;
  sprite_->DrawSprite(&signTexture_, sign, true);
  gm->DrawFade();
}
