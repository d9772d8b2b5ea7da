// The generated models: every model file the game opens exists and loads, with the tracks, frames and
// material slots the sale day relies on; animation keys come back as the poses the kit wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "gfx/Animator.h"
#include "gfx/SkinMesh.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"
#include "scenes/sale/ShopInterior.h"
#include "support/Files.h"
#include "unit/ModelTestSupport.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(TEMBROW_BUILD_DIR);

std::vector<std::pair<std::string, std::string>> ManifestModels() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string text = testing_support::ReadFile(std::filesystem::path(TEMBROW_SOURCE_DIR) / "data/manifest.tsv");
  for (const std::string& line : testing_support::Lines(text)) {
    const size_t tab = line.find('\t');
    if (line.rfind("DATA/XFile/", 0) != 0 || tab == std::string::npos) continue;
    const std::string kind = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    out.push_back({line.substr(0, tab), kind});
  }
  return out;
}

gfx::XModel LoadModel(const std::string& path) {
  gfx::XModel m;
  std::string error;
  EXPECT_TRUE(gfx::LoadXModel((kData / path).string(), m, error)) << path << ": " << error;
  return m;
}

TEST(ModelKitFiles, EveryModelAndTextureTheGameOpensExistsAndLoads) {
  const auto rows = ManifestModels();
  ASSERT_GT(rows.size(), 100u);
  int models = 0;
  for (const auto& [path, kind] : rows) {
    ASSERT_TRUE(std::filesystem::exists(kData / path)) << path;
    if (kind == "model-skinned" || kind == "model-static") {
      ++models;
      const gfx::XModel m = LoadModel(path);
      ASSERT_FALSE(m.containers.empty()) << path;
      // Skinned models carry a skin so that they are lit with the full ambient of skinned draws.
      if (kind == "model-skinned") EXPECT_FALSE(m.containers[0].bones.empty()) << path;
      for (const gfx::XContainer& c : m.containers) {
        for (const gfx::XMaterial& mat : c.materials) {
          if (mat.textureName.empty()) continue;
          // Skinned textures are named from the program directory, static ones from DATA/XFile/.
          const std::string file = kind == "model-skinned" ? mat.textureName : "DATA/XFile/" + mat.textureName;
          EXPECT_TRUE(std::filesystem::exists(kData / file)) << path << " names " << file;
        }
      }
    }
  }
  EXPECT_EQ(models, 39);
}

TEST(ModelKitFiles, TracksAndFramesTheSaleDayUses) {
  const struct {
    const char* file;
    size_t sets;
  } cases[] = {{"DATA/XFile/rui.xsy", 3},     {"DATA/XFile/rui_isu.xsy", 2},  {"DATA/XFile/alice.xsy", 8},
               {"DATA/XFile/box.xsy", 1},     {"DATA/XFile/kasoru_01.xsy", 1}, {"DATA/XFile/heya_doa_01.xsy", 1},
               {"DATA/XFile/sofi.xsy", 2},    {"DATA/XFile/kuro.xsy", 2},     {"DATA/XFile/mob_06.xsy", 2}};
  for (const auto& c : cases) {
    const gfx::XModel m = LoadModel(c.file);
    EXPECT_EQ(m.sets.size(), c.sets) << c.file;
    for (const gfx::XAnimationSet& s : m.sets) EXPECT_NEAR(s.LengthSeconds(), 1.0, 1e-9) << c.file;
  }
  EXPECT_GE(LoadModel("DATA/XFile/alice.xsy").FindFrame("Frame48_R_yubi_01"), 0);
}

TEST(ModelKitFiles, RoomShellMaterialSlotsCarryTheirTextures) {
  const char* slots[19] = {"heya_kabe_01", "heya_kabe_02", "heya_komono_01", "heya_taru",     "heya_tobira_01",
                           "heya_yuka_01", "heya_yuka_02", "hon_01",         "hon_02",        "hon_03",
                           "rezi_02",      "tana_01",      "katen_01",       "kobako_01",     "rezi_01",
                           "rezi_02",      "takarabako_01", "tana_01",       "tokei_01"};
  for (const char* shell : {"DATA/XFile/heya_01_02.xsy", "DATA/XFile/heya_01_03.xsy"}) {
    const gfx::XModel m = LoadModel(shell);
    ASSERT_EQ(m.containers.size(), 1u);
    ASSERT_EQ(m.containers[0].materials.size(), 19u) << shell;
    for (int s = 0; s < 19; ++s) {
      EXPECT_EQ(m.containers[0].materials[s].textureName, std::string("DATA/XFile/") + slots[s] + ".bxa") << shell << " slot " << s;
      EXPECT_GT(m.containers[0].mesh.subsets[s].indexCount, 0u) << shell << " slot " << s;
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const gfx::XModel m = LoadModel("DATA/XFile/heya_tana_0" + std::to_string(k) + ".xsy");
    EXPECT_EQ(m.containers[0].materials[0].textureName, "DATA/XFile/item_tana_01.bxa");
  }
}

// The sale day draws the street after the room, so that the street the room hides fails the depth test
// before it is textured. That gives the pixels of the street drawn first only while every fragment of
// the street, the shells and the shelves is opaque (alpha 1 blends as a plain write, and an opaque
// surface hides whatever lies behind it in either order) and while the street never meets the room at
// one depth: a picture with a translucent texel, a material below full alpha or a street raised to the
// floor would change pixels.
TEST(ModelKitFiles, TheStreetAndTheRoomAreOpaqueAndTheStreetLiesBelowTheFloor) {
  std::set<std::string> textures;
  int count = 0;
  const std::string* decor = shop_interior::PreloadList(count);  // every decoration, by day and by night
  textures.insert(decor, decor + count);
  float roomLowest = 1e9f, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  std::vector<std::string> room = {"DATA/XFile/heya_01_02.xsy", "DATA/XFile/heya_01_03.xsy"};
  for (int k = 1; k <= 5; ++k) room.push_back("DATA/XFile/heya_tana_0" + std::to_string(k) + ".xsy");
  for (const std::string& path : room) {
    const gfx::XModel m = LoadModel(path);
    ASSERT_EQ(m.frames.size(), 2u) << path;  // the root and the mesh's frame, both unmoved
    for (const gfx::XFrame& f : m.frames) model_test::ExpectNear(f.local, platform::Mat4::Identity(), 0.0f);
    for (const gfx::XContainer& c : m.containers) {
      for (const gfx::XMaterial& mat : c.materials) {
        EXPECT_EQ(mat.colours.diffuse[3], 1.0f) << path;
        if (!mat.textureName.empty()) textures.insert(mat.textureName);
      }
      for (const platform::MeshVertex& v : c.mesh.vertices) {
        roomLowest = std::min(roomLowest, v.position[1]);
        minX = std::min(minX, v.position[0]);
        maxX = std::max(maxX, v.position[0]);
        minZ = std::min(minZ, v.position[2]);
        maxZ = std::max(maxZ, v.position[2]);
      }
    }
  }
  const gfx::XModel street = LoadModel("DATA/XFile/heya_gaibu_01.xsy");
  ASSERT_EQ(street.frames.size(), 1u);
  model_test::ExpectNear(street.frames[0].local, platform::Mat4::Identity(), 0.0f);
  for (const gfx::XContainer& c : street.containers) {
    for (const gfx::XMaterial& mat : c.materials) {
      EXPECT_EQ(mat.colours.diffuse[3], 1.0f);
      if (!mat.textureName.empty()) textures.insert("DATA/XFile/" + mat.textureName);
    }
    // A street triangle reaching over the room's footprint lies wholly below the room's lowest point.
    const std::vector<uint32_t>& idx = c.mesh.indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f, top = -1e9f;
      for (int k = 0; k < 3; ++k) {
        const float* p = c.mesh.vertices[idx[t + k]].position;
        x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), z0 = std::min(z0, p[2]), z1 = std::max(z1, p[2]);
        top = std::max(top, p[1]);
      }
      if (x1 < minX || x0 > maxX || z1 < minZ || z0 > maxZ) continue;
      EXPECT_LT(top, roomLowest - 0.001f) << "street triangle " << t / 3;
    }
  }
  // Every texel opaque, in the pictures as loaded (the street's with its colour key).
  ASSERT_GT(textures.size(), 80u);
  for (const std::string& file : textures) {
    std::vector<uint8_t> bytes, rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(gfx::ReadFileBytes((kData / file).string(), bytes)) << file;
    const uint32_t key = file == "DATA/XFile/heya_gaibu_tex.bxa" ? 0xFF000001u : 0u;
    ASSERT_TRUE(gfx::DecodeForTexture(bytes, width, height, key, rgba)) << file;
    size_t translucent = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) translucent += rgba[i] != 255;
    EXPECT_EQ(translucent, 0u) << file;
  }
}

// The standing track starts in the bind pose (every wave at phase 0), so its first keys must load as the bind rotations: a key convention mismatch would turn
// the arms (bound with a tilt) the wrong way.
TEST(ModelKitFiles, KeysLoadAsTheRotationsTheKitWrote) {
  gfx::XModel m = LoadModel("DATA/XFile/rui.xsy");
  std::vector<SkinFrame> frames(m.frames.size());
  for (size_t i = 0; i < frames.size(); ++i) frames[i].local = frames[i].bindLocal = m.frames[i].local;
  CAnimator animator(&m.sets);
  animator.Apply(frames);  // track 0 at time 0
  const int shoulder = m.FindFrame("Shoulder_L");
  ASSERT_GE(shoulder, 0);
  EXPECT_GT(std::fabs(m.frames[shoulder].local.m[1]), 0.1f);  // the bind pose tilts the arm
  for (size_t f = 0; f < frames.size(); ++f) model_test::ExpectNear(frames[f].local, frames[f].bindLocal, 1e-4f);
}

}  // namespace
