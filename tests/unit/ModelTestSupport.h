// Shared pieces of the model tests: the headless renderer with both mesh caches and the texture cache, and
// small hand-made .x files written into a scratch directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/Services.h"
#include "gfx/Render.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/StaticMeshCache.h"
#include "gfx/TextureCache.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Files.h"
#include "support/HeadlessApp.h"

namespace model_test {

// The renderer and caches on the headless device, working in a scratch directory (the program directory).
class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    hp.window.SetEcho(false);
    services::Install(hp.GetBackends(&trace));
    CRender::Create()->Initialise("t", "t", 1024, 768, false);
    CTextureCache::Create();
    CStaticMeshCache::Create();
    CSkinMeshCache::Create();
  }
  void TearDown() override {
    CSkinMeshCache::Destroy();
    CStaticMeshCache::Destroy();
    CTextureCache::Destroy();
    CRender::Destroy();
    services::Install(platform::Backends{});
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir / name).parent_path());
    testing_support::WriteFile(dir / name, text);
  }
  platform::IRenderDevice* device() { return &hp.render; }

  platform::headless::HeadlessPlatform hp;
  testing_support::MemoryTrace trace;
  std::filesystem::path dir, previous;
};

inline std::string Matrix(const platform::Mat4& m) {
  std::string s;
  char buf[32];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(buf, sizeof buf, "%.6f%s", m.m[i], i == 15 ? ";;" : ",");
    s += buf;
  }
  return s;
}

inline void ExpectNear(const platform::Mat4& a, const platform::Mat4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

// A one-bone skinned L-shaped plate lying in the xz plane: vertex 0 at the origin, 1 at +x, 2 at +z, 3 far
// out on +x, so any turn or mirror moves them to distinct places. Frame "Body" holds the mesh and the bone.
// `textureLine` goes into the first material; `sets` are appended animation sets.
inline std::string SkinnedPlate(const std::string& textureLine = "", const std::string& sets = "") {
  return std::string("xof 0303txt 0032\n") +
         "Frame Root {\n FrameTransformMatrix {\n  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n }\n"
         " Frame Body {\n  FrameTransformMatrix {\n   1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n  }\n"
         "  Mesh Plate {\n   4;\n   0.0;0.0;0.0;,\n   1.0;0.0;0.0;,\n   0.0;0.0;1.0;,\n   3.0;0.0;0.0;;\n"
         "   2;\n   3;0,2,1;,\n   3;1,2,3;;\n"
         "   MeshNormals {\n    1;\n    0.0;1.0;0.0;;\n    2;\n    3;0,0,0;,\n    3;0,0,0;;\n   }\n"
         "   MeshMaterialList {\n    1;\n    2;\n    0,\n    0;;\n    Material {\n     0.8;0.6;0.4;1.0;;\n     4.0;\n"
         "     0.0;0.0;0.0;;\n     0.0;0.0;0.0;;\n" +
         textureLine +
         "    }\n   }\n"
         "   SkinWeights {\n    \"Body\";\n    4;\n    0,\n    1,\n    2,\n    3;\n    1.0,\n    1.0,\n    1.0,\n    1.0;\n"
         "    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n   }\n  }\n }\n}\n" +
         sets;
}

// The same plate as a plain mesh (static models).
inline std::string StaticPlate(const std::string& textureLine = "") {
  return std::string("xof 0303txt 0032\n") +
         "Mesh Plate {\n 4;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;0.0;1.0;,\n 3.0;0.0;0.0;;\n"
         " 2;\n 3;0,2,1;,\n 3;1,2,3;;\n"
         " MeshMaterialList {\n  1;\n  2;\n  0,\n  0;;\n  Material {\n   0.8;0.6;0.4;1.0;;\n   4.0;\n"
         "   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n" +
         textureLine + "  }\n }\n}\n";
}

// An animation set that turns frame "Body" about y from `fromDeg` to `toDeg` over `ticks` (keys written as
// the model files write them: the conjugate of the row-vector rotation's quaternion, w first).
inline std::string TurnSet(const std::string& name, float fromDeg, float toDeg, int ticks) {
  auto key = [](int t, float deg) {
    const float h = deg * 0.017453292f / 2;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d;4;%.7f,0.0,%.7f,0.0;;", t, std::cos(h), -std::sin(h));
    return std::string(buf);
  };
  return "AnimationSet " + name + " {\n Animation {\n  {Body}\n  AnimationKey {\n   0;\n   2;\n   " + key(0, fromDeg) +
         ",\n   " + key(ticks, toDeg) + ";\n  }\n }\n}\n";
}

}  // namespace model_test
