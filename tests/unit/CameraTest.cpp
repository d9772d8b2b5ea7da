// Cameras and light: start values, the follow modes, the manager's action, the scene set-up step.
#include <gtest/gtest.h>

#include "app/TaskManager.h"
#include "gfx/CameraManager.h"
#include "gfx/Math.h"
#include "unit/ModelTestSupport.h"

namespace {

class CameraFixture : public model_test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    CTaskManager::Create();
    CCameraManager::Create();
  }
  void TearDown() override {
    CCameraManager::Destroy();
    CTaskManager::Destroy();
    ModelFixture::TearDown();
  }
};

TEST_F(CameraFixture, TheFirstAppliedViewLooksFromTheStartOffsetAtTheOrigin) {
  CCameraManager& cams = *CCameraManager::Instance();
  cams.Action();
  // The origin lies straight ahead of the eye at (0, 3, -10), at its distance.
  const glm::vec3 origin = gfx::TransformPoint({0, 0, 0}, hp.render.View());
  EXPECT_NEAR(origin.x, 0, 1e-4f);
  EXPECT_NEAR(origin.y, 0, 1e-4f);
  EXPECT_NEAR(origin.z, std::sqrt(109.0f), 1e-4f);
  const glm::vec3 eye = gfx::TransformPoint({0, 3, -10}, hp.render.View());
  EXPECT_NEAR(glm::length(eye), 0, 1e-4f);
  // The default projection: 30 degrees vertically, aspect 2/3 until the frame sets 4/3, clip 0.1 to 40.
  const platform::Mat4& p = hp.render.Projection();
  EXPECT_NEAR(p.m[5], 1 / std::tan(0.5235988f / 2), 1e-4f);
  EXPECT_NEAR(p.m[0], p.m[5] / 0.6666667f, 1e-4f);
  EXPECT_NEAR(p.m[10], 40 / (40 - 0.1f), 1e-5f);  // depth 0..1, left-handed
  EXPECT_NEAR(p.m[14], -0.1f * 40 / (40 - 0.1f), 1e-5f);
  EXPECT_FLOAT_EQ(p.m[11], 1);
}

TEST_F(CameraFixture, ModeZeroHalvesTheRemainingDistanceEachFrame) {
  CCamera& cam = *CCameraManager::Instance()->Camera(0);
  cam.Update();  // mode 3 jumps to the placement
  cam.mode = 0;
  cam.target = {8, 0, 0};
  float last = cam.eye.x;
  for (float expected : {4.0f, 2.0f, 1.0f, 0.5f, 0.25f}) {
    CCameraManager::Instance()->Action();
    EXPECT_FLOAT_EQ(cam.eye.x - last, expected);
    last = cam.eye.x;
  }
  EXPECT_FLOAT_EQ(cam.at.x, 8 - 0.25f);
  cam.mode = 7;  // any other mode: frozen
  CCameraManager::Instance()->Action();
  EXPECT_FLOAT_EQ(cam.eye.x, last);
}

TEST_F(CameraFixture, BillboardOrientationUndoesTheViewRotation) {
  CCamera& cam = *CCameraManager::Instance()->Camera(0);
  cam.offset = {-15.56f, 14, -15.56f};
  cam.target = {3, 0, 1};
  CCameraManager::Instance()->Action();
  const platform::Mat4 o = cam.BillboardOrientation();
  // A quad's normal (-z, facing the viewer) turned by the orientation points back at the eye.
  const glm::vec3 n = gfx::TransformPoint({0, 0, -1}, o);
  const glm::vec3 toEye = glm::normalize(cam.eye - cam.at);
  EXPECT_NEAR(glm::dot(n, toEye), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(o.m[12], 0);
}

TEST_F(CameraFixture, SceneSetUpSetsLightZeroAndFreshCameras) {
  CCameraManager::Instance()->Camera(0)->eye = {9, 9, 9};
  CTaskManager::Instance()->viewCount = 3;
  CCameraManager::SetUpSceneView();
  EXPECT_EQ(CTaskManager::Instance()->viewCount, 1);
  EXPECT_EQ(CCameraManager::Instance()->Count(), 1);
  EXPECT_FLOAT_EQ(CCameraManager::Instance()->Camera(0)->eye.x, 2.0f);
  const platform::DirectionalLight& l = hp.render.Light();
  EXPECT_TRUE(l.enabled);
  EXPECT_FLOAT_EQ(l.direction[1], -20.0f);
  EXPECT_FLOAT_EQ(l.ambient[0], 0.5f);
  EXPECT_FLOAT_EQ(l.diffuse[2], 1.0f);
  EXPECT_FLOAT_EQ(l.diffuse[3], 0.0f);
}

}  // namespace
