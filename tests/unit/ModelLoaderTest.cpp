// The .x reader: the file's own left-handed data comes back unchanged, materials keep their numbers, real
// files from other tools load in all three flavours, and a malformed one is refused without a crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/Animator.h"
#include "gfx/Math.h"
#include "gfx/SkinMesh.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"
#include "support/Prerequisite.h"
#include "unit/ModelTestSupport.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// An asymmetric tetrahedron without normals, three materials of which the middle one is used by no face,
// a UV set, and a rotated, translated frame.
const char* kTetra = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;
 }
 Frame Body {
  FrameTransformMatrix {
   0.0,1.0,0.0,0.0,-1.0,0.0,0.0,0.0,0.0,0.0,1.0,0.0,1.0,2.0,3.0,1.0;;
  }
  Mesh BodyMesh {
   4;
   0.0;0.0;0.0;,
   2.0;0.0;0.0;,
   0.0;1.0;0.0;,
   0.0;0.0;3.0;;
   3;
   3;0,1,2;,
   3;0,2,3;,
   3;0,3,1;;
   MeshMaterialList {
    3;
    3;
    0,
    2,
    2;;
    Material {
     1.0;0.0;0.0;1.0;;
     5.0;
     0.0;0.0;0.0;;
     0.0;0.0;0.0;;
     TextureFilename {
      "DATA/XFile/red.bxa";
     }
    }
    Material {
     0.0;1.0;0.0;1.0;;
     5.0;
     0.0;0.0;0.0;;
     0.0;0.0;0.0;;
    }
    Material {
     0.0;0.0;1.0;0.5;;
     5.0;
     0.0;0.0;0.0;;
     0.1;0.2;0.3;;
    }
   }
   MeshTextureCoords {
    4;
    0.0;0.0;,
    1.0;0.0;,
    0.0;1.0;,
    0.25;0.75;;
   }
  }
 }
}
)";

TEST(XModelLoader, KeepsTheFilesLeftHandedDataAndMaterialNumbers) {
  gfx::XModel m;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModelFromMemory(Bytes(kTetra), m, error)) << error;
  ASSERT_EQ(m.frames.size(), 2u);
  EXPECT_EQ(m.frames[0].name, "Root");
  EXPECT_EQ(m.frames[1].name, "Body");
  EXPECT_EQ(m.frames[1].parent, 0);
  EXPECT_EQ(m.frames[0].firstChild, 1);
  // Row-vector matrix exactly as written: translation in the last row, x axis mapped onto y.
  model_test::ExpectNear(m.frames[1].local, platform::Mat4{{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
                         0);

  ASSERT_EQ(m.containers.size(), 1u);
  const gfx::XContainer& c = m.containers[0];
  EXPECT_EQ(c.frame, 1);
  ASSERT_EQ(c.materials.size(), 3u);  // the unused middle material keeps its slot
  EXPECT_EQ(c.materials[0].textureName, "DATA/XFile/red.bxa");
  EXPECT_FLOAT_EQ(c.materials[1].colours.diffuse[1], 1.0f);
  EXPECT_FLOAT_EQ(c.materials[2].colours.diffuse[3], 0.5f);
  EXPECT_FLOAT_EQ(c.materials[2].colours.emissive[2], 0.3f);
  ASSERT_EQ(c.mesh.subsets.size(), 3u);
  EXPECT_EQ(c.mesh.subsets[0].indexCount, 3u);
  EXPECT_EQ(c.mesh.subsets[1].indexCount, 0u);
  EXPECT_EQ(c.mesh.subsets[2].indexCount, 6u);

  // Triangle 0 as written: corners (0,0,0), (2,0,0), (0,1,0) in that order, UVs unflipped.
  const platform::MeshSubset& s0 = c.mesh.subsets[0];
  const float expected[3][5] = {{0, 0, 0, 0, 0}, {2, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    const platform::MeshVertex& v = c.mesh.vertices[c.mesh.indices[s0.firstIndex + k]];
    EXPECT_FLOAT_EQ(v.position[0], expected[k][0]);
    EXPECT_FLOAT_EQ(v.position[1], expected[k][1]);
    EXPECT_FLOAT_EQ(v.position[2], expected[k][2]);
    EXPECT_FLOAT_EQ(v.uv[0], expected[k][3]);
    EXPECT_FLOAT_EQ(v.uv[1], expected[k][4]);
    // Computed normal of a clockwise triangle: (b - a) x (c - a) = +z.
    EXPECT_NEAR(v.normal[2], 1.0f, 1e-5f);
  }
  // The last corner of triangle (0,3,1) is the vertex at (2,0,0) with uv (1,0): order kept in subset 2.
  const platform::MeshVertex& last = c.mesh.vertices[c.mesh.indices[c.mesh.subsets[2].firstIndex + 5]];
  EXPECT_FLOAT_EQ(last.position[0], 2.0f);
  EXPECT_TRUE(c.bones.empty());
}

TEST(XModelLoader, RotationKeysLoadAsTheRotationTheyWereWrittenFor) {
  // The frame's bind matrix turns 30 degrees about y; the key written for 30 degrees must give it back.
  const platform::Mat4 bind = gfx::RotationY(30 * 0.017453292f);
  std::string file = model_test::SkinnedPlate("", model_test::TurnSet("Turn", 30, 30, 4800));
  const std::string identity = "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;";
  const size_t body = file.find(identity, file.find("Frame Body"));
  file.replace(body, identity.size(), model_test::Matrix(bind));
  gfx::XModel m;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModelFromMemory(Bytes(file), m, error)) << error;
  ASSERT_EQ(m.sets.size(), 1u);
  EXPECT_DOUBLE_EQ(m.sets[0].ticksPerSecond, 4800.0);  // no AnimTicksPerSecond: the format's default
  EXPECT_DOUBLE_EQ(m.sets[0].LengthSeconds(), 1.0);
  std::vector<SkinFrame> frames(m.frames.size());
  for (size_t i = 0; i < frames.size(); ++i) frames[i].local = frames[i].bindLocal = m.frames[i].local;
  frames[1].local = platform::Mat4::Identity();
  CAnimator animator(&m.sets);
  animator.Advance(0.1f);
  animator.Apply(frames);
  model_test::ExpectNear(frames[1].local, bind, 1e-5f);
}

TEST(XModelLoader, SkinWeightsBecomeNormalisedInfluencesWithBoneOffsets) {
  gfx::XModel m;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModelFromMemory(Bytes(model_test::SkinnedPlate()), m, error)) << error;
  ASSERT_EQ(m.containers.size(), 1u);
  ASSERT_EQ(m.containers[0].bones.size(), 1u);
  EXPECT_EQ(m.containers[0].bones[0].name, "Body");
  for (const platform::MeshVertex& v : m.containers[0].mesh.vertices) {
    EXPECT_EQ(v.boneIndex[0], 0);
    EXPECT_FLOAT_EQ(v.boneWeight[0], 1.0f);
    EXPECT_FLOAT_EQ(v.normal[1], 1.0f);  // the file's own normal
  }
}

TEST(XModelLoader, RejectsSkinWeightsPastTheVerticesBeforeImporting) {
  std::string file = model_test::SkinnedPlate();
  const size_t at = file.find("    3;\n    1.0,");  // the last weighted vertex index
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 6, "    9;\n");
  std::string error;
  EXPECT_FALSE(gfx::CheckXFile(Bytes(file), error));
  gfx::XModel m;
  EXPECT_FALSE(gfx::LoadXModelFromMemory(Bytes(file), m, error));
  EXPECT_TRUE(gfx::CheckXFile(Bytes(model_test::SkinnedPlate()), error)) << error;
}

// ---- Counts that claim more than the file holds
// ------------------------------------------------------------ The binary flavour of a token stream: names,
// integer lists and float lists as the format writes them.
struct BinaryX {
  std::vector<uint8_t> bytes;
  BinaryX() { Put("xof 0303bin 0032"); }
  void Put(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  void Word(uint16_t w) {
    bytes.push_back(uint8_t(w));
    bytes.push_back(uint8_t(w >> 8));
  }
  void Dword(uint32_t d) {
    for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(d >> (8 * k)));
  }
  void Name(const std::string& n) {
    Word(1);
    Dword(uint32_t(n.size()));
    Put(n);
  }
  void Ints(std::initializer_list<uint32_t> values) {
    Word(6);
    Dword(uint32_t(values.size()));
    for (uint32_t v : values) Dword(v);
  }
  void Floats(int count) {
    Word(7);
    Dword(uint32_t(count));
    for (int k = 0; k < count; ++k) Dword(0);
  }
};

// A text body as a compressed file: one MSZIP block holding a stored (uncompressed) deflate block.
std::vector<uint8_t> Compressed(const std::string& text) {
  std::vector<uint8_t> out = Bytes("xof 0303tzip0032");
  const std::string body = text.substr(16);
  const uint16_t len = uint16_t(body.size());
  auto word = [&](uint16_t w) {
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
  };
  word(uint16_t(body.size() + 16));
  word(0);  // total size
  word(len);
  word(uint16_t(2 + 5 + len));
  out.push_back('C');
  out.push_back('K');
  out.push_back(1);  // final stored block
  word(len);
  word(uint16_t(~len));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The plate mesh with one number replaced: `from` (unique in the file) becomes `to`.
std::string PlateWith(const std::string& from, const std::string& to) {
  std::string file = model_test::SkinnedPlate();
  const size_t at = file.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(file.find(from, at + 1), std::string::npos) << from << " is not unique";
  if (at != std::string::npos) file.replace(at, from.size(), to);
  return file;
}

TEST(XModelLoader, CountsLargerThanTheFileAreRefusedBeforeTheImport) {
  // The first case is the 116-byte file of the report: a mesh claiming 400 million vertices.
  const std::string huge =
      "xof 0303txt 0032\nFrame Root {\n Mesh M {\n  400000000;\n  0.0;0.0;0.0;;\n  0;;\n }\n}\n";
  BinaryX binaryVertices;
  binaryVertices.Name("Mesh");
  binaryVertices.Word(10);
  binaryVertices.Ints({2000000});
  binaryVertices.Word(11);
  BinaryX binaryFace;  // one vertex and one face that claims two billion indices
  binaryFace.Name("Mesh");
  binaryFace.Word(10);
  binaryFace.Ints({1});
  binaryFace.Floats(3);
  binaryFace.Ints({1, 2000000000u, 0});
  binaryFace.Word(11);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;  // a part of the reason given
  } cases[] = {
      {"text vertices", Bytes(huge), "than the file holds"},
      {"text faces", Bytes(PlateWith("   2;\n   3;0,2,1;,", "   2000000;\n   3;0,2,1;,")),
       "than the file holds"},
      {"text face indices", Bytes(PlateWith("   3;0,2,1;,", "   3000000;0,2,1;,")), "than the file holds"},
      {"text skin weights", Bytes(PlateWith("\"Body\";\n    4;", "\"Body\";\n    40000000;")),
       "than the file holds"},
      {"text face index past the vertices", Bytes(PlateWith("   3;1,2,3;;", "   3;1,2,4;;")),
       "past their list"},
      {"text normal index past the normals", Bytes(PlateWith("    3;0,0,0;,", "    3;0,0,1;,")),
       "past their list"},
      // A name the importer reads whole ("Pla/te") once hid the Mesh from the check.
      {"text mesh with an odd name", Bytes(PlateWith("Mesh Plate {\n   4;", "Mesh Pla/te {\n   400000000;")),
       "than the file holds"},
      // A quote is no string to the importer outside a string's place: the block ends at the brace.
      {"text quote before a mesh",
       Bytes(PlateWith("  Mesh Plate {\n   4;", "  Note { \"a }\n  Mesh Plate {\n   400000000;")),
       "than the file holds"},
      {"binary vertices", binaryVertices.bytes, "than the file holds"},
      {"binary face indices", binaryFace.bytes, "than the file holds"},
      {"compressed vertices", Compressed(huge), "than the file holds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(gfx::CheckXFile(c.bytes, error)) << c.what;
    gfx::XModel m;
    error.clear();
    EXPECT_FALSE(gfx::LoadXModelFromMemory(c.bytes, m, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  // The same shapes with honest counts pass the check.
  std::string error;
  EXPECT_TRUE(gfx::CheckXFile(Compressed(model_test::SkinnedPlate()), error)) << error;
  BinaryX honest;
  honest.Name("Mesh");
  honest.Word(10);
  honest.Ints({1});
  honest.Floats(3);
  honest.Ints({1, 3, 0, 0, 0});
  honest.Word(11);
  EXPECT_TRUE(gfx::CheckXFile(honest.bytes, error)) << error;
  // A binary material with an empty texture name (a string token of no characters) is read as the importer
  // reads it.
  BinaryX material;
  material.Name("Mesh");
  material.Word(10);
  material.Ints({3});
  material.Floats(9);
  material.Ints({1, 3, 0, 1, 2});
  material.Name("MeshMaterialList");
  material.Word(10);
  material.Ints({1, 1, 0});
  material.Name("Material");
  material.Word(10);
  material.Floats(11);
  material.Name("TextureFilename");
  material.Word(10);
  material.Word(2);
  material.Dword(0);
  material.Word(0x14);
  material.Word(11);
  material.Word(11);
  material.Word(11);
  material.Word(11);
  EXPECT_TRUE(gfx::CheckXFile(material.bytes, error)) << error;
  gfx::XModel m;
  EXPECT_TRUE(gfx::LoadXModelFromMemory(material.bytes, m, error)) << error;
}

// Shapes the importer reads without complaint and then mishandles (a wild read, or a size taken from past the
// end of its face list: the second material list asked for 38 GB), refused before the import. The two files
// come from a long run of the model fuzz target (a mutated anim_test.x), cut down by hand.
TEST(XModelLoader, ListsTheImporterMishandlesAreRefusedBeforeTheImport) {
  auto fixture = [](const char* name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(gfx::ReadFileBytes(
        std::string(TEMBROW_SOURCE_DIR) + "/tests/fuzz/corpus/model_loader/" + name, bytes))
        << name;
    return bytes;
  };
  const std::string triangle =
      "xof 0303txt 0032\nFrame F {\n Mesh M {\n  3;\n  0.0;0.0;0.0;,\n  1.0;0.0;0.0;,\n  0.0;0.0;1.0;;\n";
  const std::string material = "Material {\n 1.0;1.0;1.0;1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n 0.0;0.0;0.0;;\n}\n";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"two material lists", fixture("two_material_lists.x"), "more than one MeshMaterialList"},
      // One material index too many: the importer takes it for the name of a block and skips the Material.
      {"material swallowed by an extra index", fixture("material_list_without_material.x"), "holds none"},
      {"material indices and no material",
       Bytes(triangle + "  1;\n  3;0,1,2;;\n  MeshMaterialList {\n   1;\n   1;\n   0;;\n  }\n }\n}\n"),
       "holds none"},
      {"one material index for no face",
       Bytes(triangle + "  0;\n  MeshMaterialList {\n   1;\n   1;\n   0;;\n" + material + "  }\n }\n}\n"),
       "for a face its Mesh lacks"},
      {"a face without an index", Bytes(triangle + "  2;\n  0;,\n  3;0,1,2;;\n }\n}\n"),
       "a face without an index"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(gfx::CheckXFile(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  // The same triangle with one index and one material, and with none, loads.
  for (const std::string& list :
       {"  MeshMaterialList {\n   1;\n   1;\n   0;;\n" + material + "  }\n", std::string()}) {
    gfx::XModel m;
    std::string error;
    EXPECT_TRUE(
        gfx::LoadXModelFromMemory(Bytes(triangle + "  1;\n  3;0,1,2;;\n" + list + " }\n}\n"), m, error))
        << error;
  }
}

TEST(XModelLoader, DeeplyNestedFramesAreRefused) {
  std::string file = "xof 0303txt 0032\n";
  for (int k = 0; k < 5000; ++k) file += "Frame F {\n";
  for (int k = 0; k < 5000; ++k) file += "}\n";
  gfx::XModel m;
  std::string error;
  EXPECT_FALSE(gfx::LoadXModelFromMemory(Bytes(file), m, error));
  EXPECT_EQ(error, "blocks nested too deeply");
}

// ---- Files written by other tools ------------------------------------------------------------------------
// TEMBROW_REALDATA_DIR comes from CMake: ../shared/realdata beside the source tree unless configured.
// A checkout that does not stand beside the shared folder at all (a clone made elsewhere) has no real files
// to read and says so; beside it, the files must be there (under CI=true a missing one fails).
#define REQUIRE_REAL_DATA()                                                                               \
  const std::filesystem::path real = std::filesystem::path(TEMBROW_REALDATA_DIR) / "x";                   \
  if (!std::filesystem::is_directory(real.parent_path().parent_path()))                                   \
    GTEST_SKIP() << "no shared folder beside this checkout (" << real.parent_path().parent_path() << ")"; \
  REQUIRE_OUTSIDE_PREREQUISITE(std::filesystem::is_directory(real), "the folder " << real)

TEST(XModelRealData, TextBinaryAndCompressedCubesLoadIdentically) {
  REQUIRE_REAL_DATA();
  gfx::XModel text, binary, compressed;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModel((real / "test_cube_text.x").string(), text, error)) << error;
  ASSERT_TRUE(gfx::LoadXModel((real / "test_cube_binary.x").string(), binary, error)) << error;
  ASSERT_TRUE(gfx::LoadXModel((real / "test_cube_compressed.x").string(), compressed, error)) << error;
  for (const gfx::XModel* other : {&binary, &compressed}) {
    ASSERT_EQ(other->frames.size(), text.frames.size());
    for (size_t f = 0; f < text.frames.size(); ++f) {
      EXPECT_EQ(other->frames[f].name, text.frames[f].name);
      model_test::ExpectNear(other->frames[f].local, text.frames[f].local, 1e-6f);
    }
    ASSERT_EQ(other->containers.size(), 1u);
    const platform::MeshData &a = text.containers[0].mesh, &b = other->containers[0].mesh;
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(a.indices, b.indices);
    for (size_t v = 0; v < a.vertices.size(); ++v) {
      for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(a.vertices[v].position[k], b.vertices[v].position[k]);
    }
  }
  EXPECT_EQ(text.containers[0].mesh.indices.size(), 36u);
  EXPECT_EQ(text.frames[1].name, "Cube");
  EXPECT_EQ(text.containers[0].bones.size(), 1u);
}

TEST(XModelRealData, MalformedSkinWeightsAreRefusedWithoutACrash) {
  REQUIRE_REAL_DATA();
  gfx::XModel m;
  std::string error;
  EXPECT_FALSE(gfx::LoadXModel((real / "malformed_skinweights_oob.x").string(), m, error));
  EXPECT_FALSE(error.empty());
}

TEST(XModelRealData, BonesMissingFromTheHierarchyKeepNoFrame) {
  REQUIRE_REAL_DATA();
  gfx::XModel m;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModel((real / "anim_test.x").string(), m, error)) << error;
  ASSERT_EQ(m.containers.size(), 1u);
  int found = 0;
  for (const gfx::XBone& b : m.containers[0].bones) found += m.FindFrame(b.name) >= 0;
  EXPECT_EQ(m.containers[0].bones.size(), 4u);
  EXPECT_EQ(found, 2);
  ASSERT_EQ(m.sets.size(), 1u);
  EXPECT_NEAR(m.sets[0].LengthSeconds(), 1.0, 1e-9);  // 24 ticks at 24 per second
  for (const platform::MeshVertex& v : m.containers[0].mesh.vertices) {
    float sum = 0;
    for (float w : v.boneWeight) sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-4f);
  }
}

TEST(XModelRealData, ExporterFilesWithSeveralMaterialsAndTexturesLoad) {
  REQUIRE_REAL_DATA();
  gfx::XModel m;
  std::string error;
  ASSERT_TRUE(gfx::LoadXModel((real / "kwxport_test_cubewithvcolors.x").string(), m, error)) << error;
  ASSERT_EQ(m.containers.size(), 1u);
  ASSERT_EQ(m.containers[0].materials.size(), 3u);
  EXPECT_NE(m.containers[0].materials[0].textureName.find("bottom.tga"), std::string::npos);
  EXPECT_NE(m.containers[0].materials[2].textureName.find("updown.tga"), std::string::npos);
  EXPECT_EQ(m.containers[0].mesh.indices.size(), 36u);
  ASSERT_TRUE(gfx::LoadXModel((real / "test.x").string(), m, error)) << error;
  EXPECT_EQ(m.containers[0].materials[0].textureName, ".\\test.png");
}

}  // namespace
