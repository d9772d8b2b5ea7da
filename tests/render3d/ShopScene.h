// The sale-day shop as a test scene on the desktop back end with meshes: the small room (shell, shelves 1
// and 3, door, window, background, street), the shopkeeper, customers walking, light 0 and the sale-day
// camera (eye about (-15.56, 14, -15.56) looking at (3, 0, 1)). Used by the render tests and the benchmark.
#pragma once

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "gfx/CameraBase.h"
#include "gfx/CameraManager.h"
#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/SkinModel.h"
#include "gfx/StaticMeshCache.h"
#include "gfx/StaticModel.h"
#include "gfx/TextureCache.h"
#include "platform/sdl/GlMeshDevice.h"
#include "platform/sdl/SdlPlatform.h"

namespace shop_scene {

class ShopScene {
 public:
  // Starts SDL offscreen, installs the back ends with the mesh device and loads the models from
  // buildDir/DATA (the working directory becomes buildDir). `error` says what failed.
  bool Start(std::string& error, const std::string& buildDir, int customers = 1) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(buildDir.c_str()) != 0) {
      error = "no build directory";
      return false;
    }
    platform_ = platform::sdl::SdlPlatform::Create(true, error);
    if (!platform_) return false;
    meshes_ = std::make_unique<platform::sdl::GlMeshDevice>(&platform_->Render());
    platform::Backends b = platform_->GetBackends();
    b.render = meshes_.get();
    services::Install(b);
    if (CRender::Create()->Initialise("Tembrow 3D test", "Tembrow 3D test", 1024, 768, false) != 0) {
      error = "no window";
      return false;
    }
    CTextureCache::Create();
    CStaticMeshCache::Create();
    CSkinMeshCache::Create();
    platform::IRenderDevice* d = meshes_.get();
    for (const char* f : {"heya_01_02", "heya_tana_01", "heya_tana_03", "heya_doa_01", "heya_mado_02", "rui",
                          "sofi", "seri", "burijit", "tuba", "hina", "mob", "mob_03"}) {
      if (!CSkinMeshCache::Instance()->Get(std::string("DATA/XFile/") + f + ".xsy", 0xFF000000, d)) {
        error = std::string("cannot load ") + f;
        return false;
      }
    }
    for (const char* f : {"heya_bk_01", "heya_gaibu_01", "cr_kage_01"}) {
      if (!CStaticMeshCache::Instance()->Get(std::string("DATA/XFile/") + f + ".xsy", 0xFF000001, d)) {
        error = std::string("cannot load ") + f;
        return false;
      }
    }
    for (const char* f : {"heya_01_02", "heya_tana_01", "heya_tana_03", "heya_doa_01", "heya_mado_02"}) {
      room_.emplace_back(std::make_unique<CSkinModel>(d));
      room_.back()->SetMesh(std::string("DATA/XFile/") + f + ".xsy");
    }
    for (const char* f : {"heya_bk_01", "heya_gaibu_01"}) {
      props_.emplace_back(std::make_unique<CStaticModel>(d));
      props_.back()->SetMesh(std::string("DATA/XFile/") + f + ".xsy");
    }
    shadow_ = std::make_unique<CStaticModel>(d);
    shadow_->SetMesh("DATA/XFile/cr_kage_01.xsy");
    keeper_ = std::make_unique<CSkinModel>(d);
    keeper_->SetMesh("DATA/XFile/rui.xsy");
    keeper_->Animator()->SetPeriod(0, 1.0f / 3);
    const char* kinds[] = {"sofi", "seri", "burijit", "tuba", "hina", "mob", "mob_03"};
    for (int i = 0; i < customers; ++i) {
      auto c = std::make_unique<CSkinModel>(d);
      c->SetMesh(std::string("DATA/XFile/") + kinds[i % 7] + ".xsy");
      c->Animator()->SetPeriod(0, 0.5f);
      c->Animator()->SetPeriod(1, 0.5f);
      c->Animator()->ChangeTrack(1);  // walking
      customers_.push_back(std::move(c));
    }
    CCameraManager::SetUpLight0();
    camera_.aspect = 1.3333334f;
    const float a = 45 * 0.017453292f, dist = 22;
    camera_.eye = {-dist * std::cos(a), 14, -dist * std::sin(a)};
    camera_.at = {3, 0, 1};
    return true;
  }

  ~ShopScene() {
    customers_.clear();
    room_.clear();
    props_.clear();
    keeper_.reset();
    shadow_.reset();
    CSkinMeshCache::Destroy();
    CStaticMeshCache::Destroy();
    CTextureCache::Destroy();
    if (meshes_) meshes_->Shutdown();
    CRender::Destroy();
    services::Install(platform::Backends{});
    meshes_.reset();
    platform_.reset();
  }

  // What a frame draws (FrameParts): each a bit, so that a benchmark can time one part at a time.
  enum Part : unsigned {
    kStreet = 1,
    kShelves = 2,
    kShell = 4,
    kCustomers = 8,
    kShadows = 16,
    kWindow = 32,
    kDoor = 64,
    kKeeper = 128,
    kBackground = 256,
    kAllParts = 511
  };

  // One frame: viewport, clear, the camera, the room, the street, the figures, present.
  void Frame(bool withCustomers = true) {
    FrameParts(withCustomers ? kAllParts : kAllParts & ~(kCustomers | kShadows));
  }

  // One frame with only the parts named (a figure not drawn does not walk on either).
  void FrameParts(unsigned parts) {
    CRender* render = CRender::Instance();
    render->SetViewport(0, 0, 1024, 768);
    render->BeginFrame();
    camera_.Apply();
    ModelPose room;
    room.scale = {10, 10, 10};
    if (parts & kShelves)
      for (size_t i = 1; i < 3; ++i) room_[i]->Draw(room);  // shelves
    if (parts & kShell) room_[0]->Draw(room);               // the shell
    if (parts & kStreet) props_[1]->Draw(room);  // the street, after the room as the sale day draws it
    if (parts & (kCustomers | kShadows)) {
      for (size_t i = 0; i < customers_.size(); ++i) {
        ModelPose p;
        p.scale = {10, 10, 10};
        // Customers walk along the floor in rows, facing -x (yaw 90).
        const int row = int(i / 6), col = int(i % 6);
        p.position = {customers_.size() == 1 ? -0.5f : 4.5f - 1.2f * col, 0,
                      customers_.size() == 1 ? 1.0f : 2.5f - 1.3f * row};
        p.rotation.y = 90;
        ModelPose s = p;
        s.position.y += 0.1f;
        if (parts & kShadows) shadow_->Draw(s);
        if (parts & kCustomers) customers_[i]->Draw(p);
      }
    }
    room.alpha = 150;
    if (parts & kWindow) room_[4]->Draw(room);  // the window
    room.alpha = 255;
    if (parts & kDoor) room_[3]->Draw(room);  // the door
    ModelPose k;
    k.scale = {10, 10, 10};
    k.position = {1.5f, 0, -2.5f};
    k.rotation.y = 20;
    if (parts & kKeeper) keeper_->Draw(k);
    if (parts & kBackground) props_[0]->Draw(room);  // the background
    render->EndFrame();
    render->Present();
  }

  // Where a world point lands on the 1024 x 768 screen.
  bool Project(glm::vec3 p, int& x, int& y) const {
    const platform::Mat4 vp = gfx::Multiply(camera_.view, camera_.projection);
    const glm::vec4 c = gfx::ToGlm(vp) * glm::vec4(p, 1.0f);
    if (c.w <= 0) return false;
    x = int((c.x / c.w * 0.5f + 0.5f) * 1024);
    y = int((0.5f - c.y / c.w * 0.5f) * 768);
    return x >= 0 && x < 1024 && y >= 0 && y < 768;
  }

  platform::sdl::GlMeshDevice& Device() { return *meshes_; }
  // Waits until llvmpipe has drawn everything issued (glFinish).
  void Finish() { platform_->Render().Finish(); }
  CCameraBase& Camera() { return camera_; }
  std::vector<std::unique_ptr<CSkinModel>>& Customers() { return customers_; }

 private:
  std::unique_ptr<platform::sdl::SdlPlatform> platform_;
  std::unique_ptr<platform::sdl::GlMeshDevice> meshes_;
  std::vector<std::unique_ptr<CSkinModel>> room_, customers_;
  std::vector<std::unique_ptr<CStaticModel>> props_;
  std::unique_ptr<CStaticModel> shadow_;
  std::unique_ptr<CSkinModel> keeper_;
  CCameraBase camera_;
};

}  // namespace shop_scene
