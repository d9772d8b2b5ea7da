// Deferred bone palettes: a device that draws nothing is handed a skinned draw's pose instead of its bones.
// Whatever is asked afterwards (a draw's bones, where a vertex lands, a frame's matrices) gives exactly the
// numbers the eager path computes while drawing, bit for bit, also for an instance drawn before another
// instance of the same mesh, and after the mesh is gone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "gfx/Animator.h"
#include "gfx/SkinMesh.h"
#include "gfx/SkinModel.h"
#include "unit/ModelTestSupport.h"

namespace {

using platform::headless::HeadlessMeshes;
using platform::headless::HeadlessRender;

// The headless device as a drawing one would be fed: every palette computed while drawing.
class EagerRender : public HeadlessRender {
 public:
  bool DefersBonePalettes() const override { return false; }
};

bool Same(const platform::Mat4& a, const platform::Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

bool SameBones(const HeadlessMeshes::DrawRecord& a, const HeadlessMeshes::DrawRecord& b) {
  if (a.Bones().size() != b.Bones().size() || a.boneCount != b.boneCount) return false;
  for (size_t i = 0; i < a.Bones().size(); ++i) {
    if (!Same(a.Bones()[i], b.Bones()[i])) return false;
  }
  return true;
}

// A customer figure of the data kit (many bones, a standing and a walking track), loaded once on each device.
class DeferredBones : public model_test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    std::filesystem::current_path(TEMBROW_BUILD_DIR);  // the model's textures are named from here
    eagerMesh = CSkinMesh::Load("DATA/XFile/sofi.xsy", &eager);
    deferredMesh = CSkinMesh::Load("DATA/XFile/sofi.xsy", &deferring);
    ASSERT_TRUE(eagerMesh && deferredMesh);
    ASSERT_TRUE(deferredMesh->HasController());
    ASSERT_GE(deferredMesh->AnimationSets().size(), 2u);
    eager.BeginScene();
    deferring.BeginScene();
  }
  // Draws both meshes with animators in the same state and the same world; returns the index of the first
  // record of this draw on each device.
  size_t DrawBoth(CAnimator& a, CAnimator& b, const platform::Mat4& world) {
    const size_t first = deferring.Meshes().Current().size();
    a.Advance(CSkinModel::kSecondsPerDraw);
    b.Advance(CSkinModel::kSecondsPerDraw);
    eagerMesh->SetPose(&a, world);
    eagerMesh->Draw(255);
    deferredMesh->SetPose(&b, world);
    deferredMesh->Draw(255);
    return first;
  }

  EagerRender eager;
  HeadlessRender deferring;
  std::unique_ptr<CSkinMesh> eagerMesh, deferredMesh;
};

TEST_F(DeferredBones, EveryDrawsBonesAndVertexPositionsMatchTheEagerPathBitForBit) {
  CAnimator a(&eagerMesh->AnimationSets()), b(&deferredMesh->AnimationSets());
  for (CAnimator* x : {&a, &b}) {
    x->SetPeriod(0, 0.5f);
    x->SetPeriod(1, 0.5f);
  }
  int skinnedDraws = 0;
  for (int i = 0; i < 60; ++i) {
    if (i == 10) {  // a cross-fade to walking over the next draws
      a.ChangeTrack(1);
      b.ChangeTrack(1);
    }
    ModelPose pose;
    pose.position = {0.3f * float(i), 0, -1.5f};
    pose.rotation.y = 7.0f * float(i);
    pose.scale = {10, 10, 10};
    const platform::Mat4 world = CSkinModel::WorldMatrix(pose);
    const size_t first = DrawBoth(a, b, world);
    const auto& e = eager.Meshes().Current();
    const auto& d = deferring.Meshes().Current();
    ASSERT_EQ(e.size(), d.size());
    for (size_t r = first; r < d.size(); ++r) {
      ASSERT_EQ(d[r].deferred != nullptr, d[r].boneCount > 0);
      skinnedDraws += d[r].boneCount > 0;
      ASSERT_TRUE(SameBones(e[r], d[r])) << "draw " << i << " record " << r;
      const platform::MeshData* mesh = deferring.Meshes().Mesh(d[r].mesh);
      const platform::MeshData* same = eager.Meshes().Mesh(e[r].mesh);
      for (uint32_t v = 0; v < mesh->vertices.size(); v += 97) {
        float p[3], q[3];
        ASSERT_TRUE(HeadlessMeshes::SkinnedPosition(*mesh, d[r], v, p));
        ASSERT_TRUE(HeadlessMeshes::SkinnedPosition(*same, e[r], v, q));
        ASSERT_EQ(std::memcmp(p, q, sizeof p), 0);
      }
    }
  }
  EXPECT_GE(skinnedDraws, 60);  // every draw of the figure skins
  // The frames, looked at after the last draw, are that draw's pose.
  const auto& ef = eagerMesh->Frames();
  const auto& df = deferredMesh->Frames();
  ASSERT_EQ(ef.size(), df.size());
  for (size_t f = 0; f < ef.size(); ++f) {
    EXPECT_TRUE(Same(ef[f].local, df[f].local)) << ef[f].name;
    EXPECT_TRUE(Same(ef[f].combined, df[f].combined)) << ef[f].name;
  }
}

TEST_F(DeferredBones, AnEarlierInstanceKeepsItsOwnPoseAndOutlivesTheMesh) {
  // Two instances of the deferring mesh at different times; the second draw poses the shared frames.
  CAnimator early(&deferredMesh->AnimationSets()), late(&deferredMesh->AnimationSets());
  CAnimator reference(&eagerMesh->AnimationSets());
  for (int i = 0; i < 25; ++i) late.Advance(CSkinModel::kSecondsPerDraw);
  const platform::Mat4 world = platform::Mat4::Identity();
  const size_t first = DrawBoth(reference, early, world);  // the eager mesh drawn as `early` is
  late.Advance(CSkinModel::kSecondsPerDraw);
  deferredMesh->SetPose(&late, world);
  deferredMesh->Draw(255);
  const std::vector<HeadlessMeshes::DrawRecord> records = deferring.Meshes().Current();
  deferredMesh.reset();  // nothing has asked for a bone yet
  deferring.Present();
  for (size_t r = first; r < eager.Meshes().Current().size(); ++r) {
    EXPECT_TRUE(SameBones(eager.Meshes().Current()[r], records[r])) << "record " << r;
  }
  // The late draw differs: it is not the early pose asked again.
  const size_t lateFirst = eager.Meshes().Current().size();
  ASSERT_GT(records.size(), lateFirst);
  for (size_t r = lateFirst; r < records.size(); ++r) {
    if (records[r].boneCount > 0) {
      EXPECT_FALSE(SameBones(eager.Meshes().Current()[r - lateFirst + first], records[r]));
    }
  }
}

}  // namespace
