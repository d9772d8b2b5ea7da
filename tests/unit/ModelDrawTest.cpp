// Placing and drawing models: both world-matrix orders, what reaches the device, texture rules of each kind,
// the caches, and the room shell's material slots.
#include <gtest/gtest.h>

#include "gfx/SkinModel.h"
#include "gfx/StaticModel.h"
#include "unit/ModelTestSupport.h"

namespace {

using platform::headless::HeadlessMeshes;

class ModelDraw : public model_test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    Write("plate.xsy", model_test::SkinnedPlate());
    Write("DATA/XFile/plate.bxa", model_test::StaticPlate());
    ASSERT_NE(CSkinMeshCache::Instance()->Get("plate.xsy", 0, device()), nullptr);
    ASSERT_NE(CStaticMeshCache::Instance()->Get("DATA/XFile/plate.bxa", 0xFF000000, device()), nullptr);
    hp.render.BeginScene();
  }
  // World position of vertex 3 (the far +x corner at (3, 0, 0)) in the first mesh draw of the frame.
  glm::vec3 FarCorner(size_t draw = 0) {
    const auto& draws = hp.render.Meshes().Current();
    EXPECT_GT(draws.size(), draw);
    const platform::MeshData* mesh = hp.render.Meshes().Mesh(draws[draw].mesh);
    uint32_t index = 0;
    for (uint32_t i = 0; i < mesh->vertices.size(); ++i) {
      if (mesh->vertices[i].position[0] > 2.5f) index = i;
    }
    float out[3];
    EXPECT_TRUE(HeadlessMeshes::SkinnedPosition(*mesh, draws[draw], index, out));
    return {out[0], out[1], out[2]};
  }
  void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

struct PoseCase {
  glm::vec3 rotation, scale, position;
  glm::vec3 skinned, statics;  // where (3, 0, 0) lands
};

TEST_F(ModelDraw, BothKindsPlaceTheModelAsTheirWorldOrderSays) {
  const PoseCase cases[] = {
      // Yaw 90 turns both a quarter turn about y: +x goes to -z.
      {{0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, -3}, {0, 0, -3}},
      // Rotation x tilts a skinned model about x (the point on the x axis stays) but a static one about z.
      {{90, 0, 0}, {1, 1, 1}, {0, 0, 0}, {3, 0, 0}, {0, 3, 0}},
      // Rotation z: roll about z for skinned models, pitch about x for static ones.
      {{0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {0, 3, 0}, {3, 0, 0}},
      // Scale before (static) or after (skinned) the heading: with yaw 90 a stretch along x lands on z
      // for skinned models and stays on the point's own axis for static ones.
      {{0, 90, 0}, {2, 1, 1}, {1, 2, 3}, {1, 2, 3 - 3}, {1, 2, 3 - 6}},
  };
  for (const PoseCase& c : cases) {
    ModelPose pose;
    pose.rotation = c.rotation;
    pose.scale = c.scale;
    pose.position = c.position;
    hp.render.BeginScene();
    CSkinModel skinned(device());
    skinned.SetMesh("plate.xsy");
    skinned.Draw(pose);
    CStaticModel statics(device());
    statics.SetMesh("DATA/XFile/plate.bxa");
    statics.Draw(pose);
    ASSERT_EQ(hp.render.Meshes().Current().size(), 2u);
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation.x << "," << c.rotation.y << "," << c.rotation.z);
    ExpectNear(FarCorner(0), c.skinned);
    ExpectNear(FarCorner(1), c.statics);
    hp.render.EndScene();
  }
}

TEST_F(ModelDraw, SkinnedDrawsUseFullAmbientAndThePoseAlpha) {
  CSkinModel m(device());
  m.SetMesh("plate.xsy");
  ModelPose pose;
  pose.alpha = 51;
  m.Draw(pose);
  const auto& d = hp.render.Meshes().Current().at(0);
  EXPECT_EQ(d.Bones().size(), 1u);
  EXPECT_FLOAT_EQ(d.material.ambient[0], 1.0f);
  EXPECT_FLOAT_EQ(d.material.diffuse[0], 0.8f);
  EXPECT_FLOAT_EQ(d.material.diffuse[3], 0.2f);
  CStaticModel s(device());
  s.SetMesh("DATA/XFile/plate.bxa");
  s.Draw(pose);
  const auto& st = hp.render.Meshes().Current().at(1);
  EXPECT_TRUE(st.Bones().empty());
  EXPECT_FLOAT_EQ(st.material.ambient[1], 0.6f);  // ambient = diffuse for static meshes
  EXPECT_FLOAT_EQ(st.material.diffuse[3], 0.2f);
}

TEST_F(ModelDraw, AMissingTextureLeavesASkinnedPartUntexturedButFailsAStaticMesh) {
  const std::string tex = "     TextureFilename {\n      \"DATA/XFile/nowhere.bxa\";\n     }\n";
  Write("bare.xsy", model_test::SkinnedPlate(tex));
  CSkinMesh* skinned = CSkinMeshCache::Instance()->Get("bare.xsy", 0, device());
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->MaterialTexture(0), 0u);
  EXPECT_TRUE(trace.Contains("message DATA/XFile/nowhere.bxa|テクスチャの読み込みに失敗"));

  Write("DATA/XFile/bare.bxa", model_test::StaticPlate("   TextureFilename {\n    \"nowhere.bxa\";\n   }\n"));
  EXPECT_EQ(CStaticMeshCache::Instance()->Get("DATA/XFile/bare.bxa", 0xFF000000, device()), nullptr);
  EXPECT_TRUE(trace.Contains("message DATA/XFile/nowhere.bxa|テクスチャの読み込みに失敗"));
  EXPECT_EQ(CStaticMeshCache::Instance()->Find("DATA/XFile/bare.bxa"), nullptr);
}

TEST_F(ModelDraw, TexturesLoadRelativeToTheirKindsDirectory) {
  // A 1 x 1 PNG: skinned models find it from the working directory, static ones under DATA/XFile/.
  static const uint8_t kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                                 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
                                 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
                                 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
                                 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  Write("DATA/XFile/wood.bxa", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
  Write("wood.xsy", model_test::SkinnedPlate("     TextureFilename {\n      \"DATA/XFile/wood.bxa\";\n     }\n"));
  Write("DATA/XFile/wood_s.bxa", model_test::StaticPlate("   TextureFilename {\n    \"wood.bxa\";\n   }\n"));
  CSkinMesh* skinned = CSkinMeshCache::Instance()->Get("wood.xsy", 0, device());
  ASSERT_NE(skinned, nullptr);
  EXPECT_NE(skinned->MaterialTexture(0), 0u);
  CStaticMesh* st = CStaticMeshCache::Instance()->Get("DATA/XFile/wood_s.bxa", 0xFF000001, device());
  ASSERT_NE(st, nullptr);
  EXPECT_NE(st->Materials()[0].texture, 0u);
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(ModelDraw, CachesLoadOnceAndReportFailures) {
  CSkinMeshCache& cache = *CSkinMeshCache::Instance();
  EXPECT_EQ(cache.Get("plate.xsy", 0, device()), cache.Find("plate.xsy"));
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Get("plate.xsy", 0, nullptr), nullptr);  // without a device: none
  EXPECT_EQ(cache.Get("missing.xsy", 0, device()), nullptr);
  EXPECT_TRUE(trace.Contains("message missing.xsy|メッシュの読み込みに失敗"));
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Find("missing.xsy"), nullptr);
  const std::size_t meshes = hp.render.Meshes().Count();
  CSkinMeshCache::Destroy();
  EXPECT_EQ(hp.render.Meshes().Count(), meshes - 1);  // the entry's mesh went with the cache
  CSkinMeshCache::Create();
}

TEST_F(ModelDraw, MaterialSlotTexturesAreSetPerSlot) {
  CSkinMesh* mesh = CSkinMeshCache::Instance()->Find("plate.xsy");
  ASSERT_EQ(mesh->MaterialCount(), 1);
  mesh->SetMaterialTexture(0, 77);
  mesh->SetMaterialTexture(5, 99);  // past the slots: ignored
  CSkinModel m(device());
  m.SetMesh("plate.xsy");
  m.Draw(ModelPose{});
  EXPECT_EQ(hp.render.Meshes().Current().at(0).material.texture, 77u);
}

TEST_F(ModelDraw, FramesGiveBonePositionsAfterADraw) {
  CSkinModel m(device());
  m.SetMesh("plate.xsy");
  ModelPose pose;
  pose.position = {4, 5, 6};
  pose.scale = {10, 10, 10};
  m.Draw(pose);
  const SkinFrame* body = m.Mesh()->FindFrame("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->combined.m[12], 4);
  EXPECT_FLOAT_EQ(body->combined.m[13], 5);
  EXPECT_FLOAT_EQ(body->combined.m[0], 10);
  EXPECT_EQ(m.Mesh()->FindFrame("Frame48_R_yubi_01"), nullptr);
}

}  // namespace
