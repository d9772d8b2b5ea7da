// The people of the shop as rigid-skinned low-poly figures: a skeleton of named bone frames, body parts
// bound to them, and the animation sets the game plays by track number. Figures face -z (yaw 0 walks
// towards the camera side of the shop); the character's right hand is on -x.
#include <cmath>
#include <functional>

#include "Models.h"
#include "Shapes.h"
#include "XWriter.h"

namespace modelkit {
namespace {

// Builds the shop's people as ModelFile entries, each a skinned model text with a small palette
// texture. BuildFigure does the common work: BuildSkeleton lays out named frames, BuildBody hangs
// shapes on them through Part, the colours are folded into one palette material, and a callback
// adds the animation sets before the text is written. Frame names tie the stages together, as body
// parts and animation keys look their bones up by name. The order in which a callback adds its
// sets gives the track numbers.
enum class Hair { Short, Long, Bun, Ponytail, Twin, Hood, Bald };
// Dress is a short skirt over bare legs and Robe a long one over covered legs. Trousers and Armour
// have no skirt, and Armour differs only in its accent-coloured shoulders.
enum class Outfit { Dress, Trousers, Robe, Armour };

// The figures below fill this by position: file, six colours, hair style, outfit, height, hat,
// apron. A field inserted in the middle would shift the values of all of them.
struct Look {
  std::string file;
  uint32_t skin = 0xF4D2B4, hair = 0x5A3A22, top = 0x3A5A9A, bottom = 0x2A3A5A, shoes = 0x3A2A1A, accent = 0xE0C050;
  Hair hairStyle = Hair::Short;
  Outfit outfit = Outfit::Trousers;
  float height = 1.0f;  // 1 = an adult of about 1.7 world units
  bool hat = false;
  bool apron = false;
};

// Bind-pose local transforms of the skeleton, scaled by the figure's height.
struct Skeleton {
  XFile x;
  float s = 1;
  // offset is given for a figure of height 1, in the parent's axes. The rotation is applied before
  // the translation, so it turns the frame about its own joint without moving that joint. The
  // parent is looked up by name and so has to be added first; an empty name makes a root.
  int Add(const std::string& name, Vec3 offset, const std::string& parent, Mat4 rotation = {}) {
    const int p = parent.empty() ? -1 : x.FindFrame(parent);
    return x.AddFrame(name, Multiply(rotation, Translation(offset * s)), p);
  }
  Vec3 At(const std::string& frame) const { return TransformPoint({0, 0, 0}, x.Combined(x.FindFrame(frame))); }
};

// Arms hang slightly away from the body in the bind pose (so the bind rotations are not trivial).
constexpr float kArmOut = 8.0f;

void BuildSkeleton(Skeleton& k, bool fairy, bool seated) {
  k.Add("Scene_Root", {0, 0, 0}, "");
  // Standing, the foot joints end up just above the floor: 0.085 - 0.003 - 0.04 - 0.04 = 0.002.
  // Seated, the thighs lie almost level and only the shins reach down, so the hips sit lower.
  const float hipY = seated ? 0.052f : 0.085f;
  k.Add("Hips", {0, hipY, 0}, "Scene_Root");
  k.Add("Spine", {0, 0.012f, 0}, "Hips");
  k.Add("Chest", {0, 0.03f, 0}, "Spine");
  k.Add("Neck", {0, 0.03f, 0}, "Chest");
  k.Add("Head", {0, 0.008f, 0}, "Neck");
  k.Add("Shoulder_L", {0.021f, 0.024f, 0}, "Chest", RotationZ(kArmOut));
  k.Add("Elbow_L", {0, -0.028f, 0}, "Shoulder_L");
  k.Add("Hand_L", {0, -0.026f, 0}, "Elbow_L");
  k.Add("Shoulder_R", {-0.021f, 0.024f, 0}, "Chest", RotationZ(-kArmOut));
  k.Add("Elbow_R", {0, -0.028f, 0}, "Shoulder_R");
  // The fairy's right hand goes by another frame name. Code that refers to the right hand has to
  // choose the name by figure, as BuildBody does.
  k.Add(fairy ? "Frame47_R_te" : "Hand_R", {0, -0.026f, 0}, "Elbow_R");
  if (fairy) {
    // The duster and the box hang from this finger frame.
    k.Add("Frame48_R_yubi_01", {0, -0.008f, -0.002f}, "Frame47_R_te");
    k.Add("Wing_L", {0.004f, 0.018f, 0.012f}, "Chest", RotationY(-20));
    k.Add("Wing_R", {-0.004f, 0.018f, 0.012f}, "Chest", RotationY(20));
  }
  // The two angles cancel, so the shins hang straight down from the raised thighs. They are part
  // of the bind pose, which keeps the figure seated without any leg animation.
  const Mat4 sit = seated ? RotationX(85) : Mat4{};
  const Mat4 knee = seated ? RotationX(-85) : Mat4{};
  k.Add("Thigh_L", {0.011f, -0.003f, 0}, "Hips", sit);
  k.Add("Knee_L", {0, -0.04f, 0}, "Thigh_L", knee);
  k.Add("Foot_L", {0, -0.04f, 0}, "Knee_L");
  k.Add("Thigh_R", {-0.011f, -0.003f, 0}, "Hips", sit);
  k.Add("Knee_R", {0, -0.04f, 0}, "Thigh_R", knee);
  k.Add("Foot_R", {0, -0.04f, 0}, "Knee_R");
}

// Adds a part built in the bone's own space (origin at the joint, bind orientation) to the mesh.
void Part(Mesh& m, const Skeleton& k, const std::string& bone, const std::function<void(Mesh&)>& build) {
  Mesh local;
  build(local);
  // Vertices are stored in model space, so the part is moved there by the bone's combined bind
  // matrix. All its vertices are bound to this one bone, which makes the skinning rigid.
  const Mat4 bind = k.x.Combined(k.x.FindFrame(bone));
  const int b = m.Bone(bone);
  // Local face indices start at 0, so the count is taken before the vertices are added: with 40
  // already in the mesh, face 0 1 2 becomes 40 41 42.
  const uint32_t base = uint32_t(m.positions.size());
  for (size_t i = 0; i < local.positions.size(); ++i) {
    // A normal is a direction, so the transformed origin is subtracted to cancel the bone's
    // translation and leave just its rotation.
    const Vec3 n = TransformPoint(local.normals[i], bind) - TransformPoint({0, 0, 0}, bind);
    m.AddVertex(TransformPoint(local.positions[i], bind), n, local.uvs[i][0], local.uvs[i][1], b);
  }
  for (size_t f = 0; f < local.faces.size(); ++f) {
    m.AddTriangle(base + local.faces[f][0], base + local.faces[f][1], base + local.faces[f][2], local.faceMaterial[f]);
  }
}

// Material numbers, which double as palette cells: their order has to match the colours array in
// BuildFigure.
struct Mats {
  int skin, hair, top, bottom, shoes, accent, eyes, wing;
};

// Shapes are given in the space of their joint, for a figure of height 1, and multiplied by the
// same s as the skeleton's offsets. A size left unscaled would look right only at height 1.
void BuildBody(Mesh& m, const Skeleton& k, const Look& look, bool fairy, Mats mt) {
  const float s = k.s;
  // Head, face and hair.
  Part(m, k, "Head", [&](Mesh& p) {
    AddEllipsoid(p, {0, 0.014f * s, 0}, Vec3{0.0125f, 0.0145f, 0.013f} * s, 10, 7, mt.skin, -1);
    // The skull's surface is at about z = -0.012 here, so the boxes show in front of it while
    // their backs are sunk into the head.
    for (float ex : {-0.0045f, 0.0045f}) AddBox(p, Vec3{ex - 0.0016f, 0.0135f, -0.0132f} * s, Vec3{ex + 0.0016f, 0.0175f, -0.011f} * s, mt.eyes, -1);
    switch (look.hairStyle) {
      case Hair::Bald:
        break;
      case Hair::Hood:
        AddEllipsoid(p, Vec3{0, 0.016f, 0.002f} * s, Vec3{0.0145f, 0.0165f, 0.0148f} * s, 10, 7, mt.hair, -1);
        break;
      // The other styles share this cap and fringe, and the tests below add what sets them apart.
      // Short hair is the cap and fringe alone.
      default:
        AddEllipsoid(p, Vec3{0, 0.018f, 0.002f} * s, Vec3{0.0135f, 0.0125f, 0.0135f} * s, 10, 6, mt.hair, -1);
        AddBox(p, Vec3{-0.012f, 0.016f, -0.0135f} * s, Vec3{0.012f, 0.024f, -0.009f} * s, mt.hair, -1);
        break;
    }
    if (look.hairStyle == Hair::Long) AddTapered(p, Vec3{0, -0.012f, 0.007f} * s, 0.024f * s, 0.008f * s, 0.03f * s, 0.026f * s, 0.01f * s, mt.hair, -1);
    if (look.hairStyle == Hair::Bun) AddEllipsoid(p, Vec3{0, 0.03f, 0.006f} * s, Vec3{0.006f, 0.006f, 0.006f} * s, 8, 5, mt.hair, -1);
    if (look.hairStyle == Hair::Ponytail) AddTapered(p, Vec3{0, -0.008f, 0.014f} * s, 0.005f * s, 0.005f * s, 0.026f * s, 0.008f * s, 0.008f * s, mt.hair, -1);
    if (look.hairStyle == Hair::Twin) {
      for (float tx : {-0.014f, 0.014f}) AddTapered(p, Vec3{tx, -0.01f, 0.004f} * s, 0.004f * s, 0.004f * s, 0.024f * s, 0.007f * s, 0.007f * s, mt.hair, -1);
    }
    if (look.hat) {
      AddCylinder(p, Vec3{0, 0.026f, 0.001f} * s, 0.02f * s, 0.002f * s, 12, mt.accent, -1);
      AddCylinder(p, Vec3{0, 0.028f, 0.001f} * s, 0.011f * s, 0.012f * s, 10, mt.accent, -1, true, 0.008f * s);
    }
  });
  Part(m, k, "Neck", [&](Mesh& p) { AddCylinder(p, {0, -0.002f * s, 0}, 0.0045f * s, 0.012f * s, 6, mt.skin, -1); });
  // Torso: chest and waist.
  Part(m, k, "Chest", [&](Mesh& p) {
    AddTapered(p, {0, -0.006f * s, 0}, 0.03f * s, 0.019f * s, 0.034f * s, 0.036f * s, 0.02f * s, mt.top, -1);
    AddBox(p, Vec3{-0.008f, 0.024f, -0.0106f} * s, Vec3{0.008f, 0.028f, -0.0096f} * s, mt.accent, -1);  // collar
    if (look.apron) AddBox(p, Vec3{-0.011f, -0.004f, -0.0112f} * s, Vec3{0.011f, 0.018f, -0.0102f} * s, mt.accent, -1);
    if (fairy) AddEllipsoid(p, Vec3{0, 0.012f, -0.009f} * s, Vec3{0.004f, 0.004f, 0.002f} * s, 6, 4, mt.accent, -1);
  });
  Part(m, k, "Spine", [&](Mesh& p) {
    AddTapered(p, {0, -0.004f * s, 0}, 0.029f * s, 0.018f * s, 0.012f * s, 0.03f * s, 0.019f * s, mt.bottom, -1);
    AddBox(p, Vec3{-0.0152f, 0.005f, -0.0098f} * s, Vec3{0.0152f, 0.009f, 0.0098f} * s, mt.accent, -1);  // belt
  });
  // Lower body: a skirt or robe on the hips, or trousers on the legs.
  const bool skirt = look.outfit == Outfit::Dress || look.outfit == Outfit::Robe;
  Part(m, k, "Hips", [&](Mesh& p) {
    if (look.outfit == Outfit::Dress) AddTapered(p, {0, -0.038f * s, 0}, 0.05f * s, 0.036f * s, 0.04f * s, 0.03f * s, 0.019f * s, mt.bottom, -1);
    if (look.outfit == Outfit::Robe) AddTapered(p, {0, -0.078f * s, 0}, 0.05f * s, 0.04f * s, 0.08f * s, 0.03f * s, 0.02f * s, mt.bottom, -1);
    if (look.apron) AddTapered(p, Vec3{0, -0.05f, -0.0125f} * s, 0.03f * s, 0.002f * s, 0.05f * s, 0.022f * s, 0.002f * s, mt.accent, -1);
    // Without a skirt, this block fills the gap between the belt and the tops of the legs.
    if (!skirt) AddTapered(p, {0, -0.01f * s, 0}, 0.03f * s, 0.019f * s, 0.012f * s, 0.03f * s, 0.019f * s, mt.bottom, -1);
  });
  for (const char* side : {"L", "R"}) {
    const std::string sd = side;
    Part(m, k, "Shoulder_" + sd, [&](Mesh& p) {
      AddEllipsoid(p, {0, 0, 0}, Vec3{0.0062f, 0.0062f, 0.0062f} * s, 6, 4, look.outfit == Outfit::Armour ? mt.accent : mt.top, -1);
      AddTapered(p, {0, -0.028f * s, 0}, 0.0085f * s, 0.0085f * s, 0.028f * s, 0.01f * s, 0.01f * s, mt.top, -1);
    });
    Part(m, k, "Elbow_" + sd, [&](Mesh& p) {
      AddTapered(p, {0, -0.024f * s, 0}, 0.0075f * s, 0.0075f * s, 0.024f * s, 0.0088f * s, 0.0088f * s, fairy ? mt.skin : mt.top, -1);
    });
    // The name has to be the one BuildSkeleton gave this hand, since Part finds the bone by it.
    const std::string hand = (fairy && sd == "R") ? "Frame47_R_te" : "Hand_" + sd;
    Part(m, k, hand, [&](Mesh& p) { AddEllipsoid(p, {0, -0.004f * s, 0}, Vec3{0.0045f, 0.006f, 0.0035f} * s, 6, 4, mt.skin, -1); });
    // Only a dress leaves the legs bare; under a robe they take the bottom colour. The fairy's
    // shins are skin-coloured whatever the outfit.
    const bool bareLegs = skirt && look.outfit == Outfit::Dress;
    Part(m, k, "Thigh_" + sd, [&](Mesh& p) {
      AddTapered(p, {0, -0.04f * s, 0}, 0.0095f * s, 0.0095f * s, 0.04f * s, 0.0125f * s, 0.0125f * s, bareLegs ? mt.skin : mt.bottom, -1);
    });
    Part(m, k, "Knee_" + sd, [&](Mesh& p) {
      AddTapered(p, {0, -0.04f * s, 0}, 0.008f * s, 0.009f * s, 0.04f * s, 0.0095f * s, 0.0095f * s, bareLegs || fairy ? mt.skin : mt.bottom, -1);
    });
    Part(m, k, "Foot_" + sd, [&](Mesh& p) { AddBox(p, Vec3{-0.005f, -0.004f, -0.014f} * s, Vec3{0.005f, 0.004f, 0.005f} * s, mt.shoes, -1); });
    if (fairy) {
      Part(m, k, "Wing_" + sd, [&](Mesh& p) {
        const float dir = sd == "L" ? 1.0f : -1.0f;
        for (float y : {0.012f, -0.008f}) {
          // Two panels a side, the upper one longer. They grow away from the body: the upper left
          // one runs from x = 0 to 0.04, the upper right one from -0.04 to 0, so the smaller
          // corner comes first on both sides.
          const float span = y > 0 ? 0.04f : 0.028f;
          AddBox(p, Vec3{dir > 0 ? 0.0f : -span, y, 0.0f} * s, Vec3{dir > 0 ? span : 0.0f, y + 0.018f, 0.0012f} * s, mt.wing, -1);
        }
      });
    }
  }
}

// ---- Animation -------------------------------------------------------------------------------------------
using Pose = std::function<Mat4(const std::string& frame, float phase)>;  // phase 0..1 over the loop

// Rotation keys for every listed frame at n even steps (the last equal to the first, so loops are smooth).
AnimationSet MakeSet(const std::string& name, const XFile& x, const std::vector<std::string>& frames, int steps,
                     const Pose& pose, std::function<Vec3(float)> hipOffset = nullptr) {
  AnimationSet set{name, {}};
  for (const std::string& f : frames) {
    Animation a{f, {}, {}};
    const Mat4& bind = x.Frames()[x.FindFrame(f)].local;
    Mat4 bindRotation = bind;
    // Rotation keys carry no translation, so the bind offset in the last row is cleared.
    bindRotation.m[12] = bindRotation.m[13] = bindRotation.m[14] = 0;
    for (int i = 0; i <= steps; ++i) {
      // The modulo sends the last key back to phase 0: with 4 steps the times 0, 1200, 2400, 3600,
      // 4800 get the phases 0, 0.25, 0.5, 0.75, 0.
      const float phase = float(i % steps) / steps;
      // The pose turns the bone first and the bind rotation follows, so an identity pose gives
      // exactly the bind pose. Pose functions therefore return only the departure from it.
      a.rotations.push_back({4800 * i / steps, Multiply(pose(f, phase), bindRotation)});
    }
    if (hipOffset && f == "Hips") {
      // Position keys hold the whole offset from the parent, so the bind position is included.
      // hipOffset is added as it is, not scaled by the figure's height.
      const Vec3 base{bind.m[12], bind.m[13], bind.m[14]};
      for (int i = 0; i <= steps; ++i) a.positions.push_back({4800 * i / steps, base + hipOffset(float(i % steps) / steps)});
    }
    set.animations.push_back(a);
  }
  return set;
}

const float kTau = 6.2831853f;
// The amplitude is in degrees where it feeds a rotation, and phase and shift are in whole turns: a
// shift of 0.25 starts at the peak, 0.5 reverses the sign.
float Wave(float phase, float amplitude, float shift = 0) { return amplitude * std::sin(kTau * (phase + shift)); }

// The frames that get keys in a full-body set. Both skeletons have all of them; the right hand,
// whose name differs, is not listed, and a pose branch for an unlisted frame would never be
// called.
const std::vector<std::string> kBody = {"Hips", "Spine", "Chest", "Head", "Shoulder_L", "Elbow_L", "Shoulder_R", "Elbow_R",
                                        "Thigh_L", "Knee_L", "Thigh_R", "Knee_R"};

AnimationSet Stand(const XFile& x, const std::string& name) {
  return MakeSet(name, x, kBody, 4, [](const std::string& f, float p) {
    // The four keys fall on 0, the peak, 0 and the trough. The shoulders turn in opposite senses,
    // so both arms move outwards together, and frames without a branch keep their bind rotation.
    if (f == "Chest") return RotationX(Wave(p, 1.5f));
    if (f == "Head") return RotationZ(Wave(p, 2.0f));
    if (f == "Shoulder_L") return RotationZ(Wave(p, 2.0f));
    if (f == "Shoulder_R") return RotationZ(-Wave(p, 2.0f));
    return Mat4{};
  });
}

AnimationSet Walk(const XFile& x, const std::string& name, float stride = 28) {
  return MakeSet(
      name, x, kBody, 8,
      [stride](const std::string& f, float p) {
        if (f == "Thigh_L") return RotationX(Wave(p, stride));
        if (f == "Thigh_R") return RotationX(-Wave(p, stride));
        // The max lets a knee bend one way only, and just while its own thigh swings back. At
        // phase 0.75 the left thigh is at -28 and its knee at -33.6; at 0.25 that knee is
        // straight.
        if (f == "Knee_L") return RotationX(-std::max(0.0f, Wave(p, stride * 1.2f, 0.5f)));
        if (f == "Knee_R") return RotationX(-std::max(0.0f, Wave(p, stride * 1.2f)));
        // Each arm swings against the leg on its own side, at 0.8 of the stride: 22.4 degrees for
        // 28.
        if (f == "Shoulder_L") return RotationX(-Wave(p, stride * 0.8f));
        if (f == "Shoulder_R") return RotationX(Wave(p, stride * 0.8f));
        if (f == "Elbow_L" || f == "Elbow_R") return RotationX(15);
        if (f == "Chest") return RotationY(Wave(p, 5));
        return Mat4{};
      },
      [](float p) { return Vec3{0, std::fabs(std::sin(kTau * p)) * 0.002f, 0}; });
}

// Figures are lit like every skinned model (full white ambient), so their colours come from a palette
// texture: one 8 x 8 cell per colour, each face's UVs on the centre of its colour's cell, one material.
ModelFile BuildFigure(const Look& look, bool fairy, bool seated, std::function<void(XFile&)> addSets) {
  Skeleton k;
  k.s = look.height;
  BuildSkeleton(k, fairy, seated);
  Mesh m;
  m.name = "Body";
  // In the order of Mats. The last two, for eyes and wings, are the same for all figures.
  const uint32_t colours[8] = {look.skin, look.hair, look.top, look.bottom, look.shoes, look.accent, 0x2A1A2A, 0xC8F0FF};
  for (int c = 0; c < 8; ++c) m.AddMaterial(Material{});
  Mats mt{0, 1, 2, 3, 4, 5, 6, 7};
  BuildBody(m, k, look, fairy, mt);
  for (size_t f = 0; f < m.faces.size(); ++f) {
    // The middle of the cell on the 64-pixel palette: material 2 gives (16 + 4) / 64 = 0.3125. The
    // centre keeps texture filtering from mixing in a neighbouring colour.
    const float u = (m.faceMaterial[f] * 8 + 4) / 64.0f;
    // The UV belongs to the vertex, so a vertex shared by faces of two colours would keep only the
    // last one written.
    for (uint32_t v : m.faces[f]) m.uvs[v] = {u, 0.5f};
    m.faceMaterial[f] = 0;
  }
  Material body;
  body.power = 10;
  for (float& e : body.emissive) e = 0.04f;
  // This has to name the same file as the texture added to out below, or the model would refer to
  // a palette that is not written.
  body.texture = "DATA/XFile/" + look.file + "_pal.bxa";
  m.materials = {body};
  k.x.SetMesh(m, 0);
  // The sets are built from the bind matrices, so the skeleton has to be complete by now, and they
  // have to be in place before Text() is taken for the file.
  addSets(k.x);
  ModelFile out{look.file + ".xsy", k.x.Text(), {}};
  Image palette(64, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int c = x / 8;
      // Only the wing cell is translucent: 0x99 is 153 of 255, or 60 percent. The colours are
      // given without alpha, so it is put in here.
      palette.Set(x, y, (c == 7 ? 0x99000000u : 0xFF000000u) | (colours[c] & 0xFFFFFF));
    }
  }
  out.textures.push_back({look.file + "_pal.bxa", palette});
  return out;
}

ModelFile Customer(const Look& look) {
  return BuildFigure(look, false, false, [](XFile& x) {
    x.AddSet(Stand(x, "Stand"));
    x.AddSet(Walk(x, "Walk"));
  });
}

ModelFile Shopkeeper() {
  Look rui{"rui", 0xF4D2B4, 0x6A3A1A, 0x2A3A6A, 0x3A2A2A, 0x2A1A10, 0xF4F0E8, Hair::Short, Outfit::Trousers, 1.0f, false, true};
  return BuildFigure(rui, false, false, [](XFile& x) {
    x.AddSet(Stand(x, "Stand"));
    x.AddSet(Walk(x, "Walk"));
    // Track 2: a cheerful wave of the right hand.
    x.AddSet(MakeSet("Wave", x, kBody, 8, [](const std::string& f, float p) {
      // The arm is held up and swings between -165 and -135 degrees. Negative Z angles move the
      // right arm away from the body, positive ones the left.
      if (f == "Shoulder_R") return RotationZ(-150 + Wave(p, 15));
      if (f == "Elbow_R") return RotationZ(-20 + Wave(p, 20));
      if (f == "Head") return RotationZ(Wave(p, 4));
      return Mat4{};
    }));
  });
}

ModelFile SeatedShopkeeper() {
  Look rui{"rui_isu", 0xF4D2B4, 0x6A3A1A, 0x2A3A6A, 0x3A2A2A, 0x2A1A10, 0xF4F0E8, Hair::Short, Outfit::Trousers, 1.0f, false, true};
  // Hips and legs get no keys, so they keep the seated bind pose.
  const std::vector<std::string> upper = {"Spine", "Chest", "Head", "Shoulder_L", "Elbow_L", "Shoulder_R", "Elbow_R"};
  // Capturing upper by reference is sound because BuildFigure calls the lambda before it returns.
  return BuildFigure(rui, false, true, [&](XFile& x) {
    // Track 0: waiting, a slow sway with hands resting forward.
    x.AddSet(MakeSet("Wait", x, upper, 4, [](const std::string& f, float p) {
      if (f == "Chest") return RotationZ(Wave(p, 2));
      if (f == "Head") return RotationY(Wave(p, 8, 0.25f));
      if (f == "Shoulder_L" || f == "Shoulder_R") return RotationX(35);
      if (f == "Elbow_L" || f == "Elbow_R") return RotationX(30);
      return Mat4{};
    }));
    // Track 1: serving, a bow with both hands reaching over the counter.
    x.AddSet(MakeSet("Serve", x, upper, 4, [](const std::string& f, float p) {
      // Runs 0, 0.5, 1, 0.5, 0 over the loop and never goes negative, so she bows and straightens
      // without leaning back. The upper arms go from 40 to 80 degrees and back.
      const float bow = 0.5f - 0.5f * std::cos(kTau * p);
      if (f == "Spine") return RotationX(-20 * bow);
      if (f == "Head") return RotationX(-10 * bow);
      if (f == "Shoulder_L" || f == "Shoulder_R") return RotationX(40 + 40 * bow);
      if (f == "Elbow_L" || f == "Elbow_R") return RotationX(20);
      return Mat4{};
    }));
  });
}

ModelFile Assistant() {
  Look alice{"alice", 0xF8E0D0, 0x58B870, 0x78B8E8, 0x5898D8, 0xE8E8F8, 0xF8E070, Hair::Twin, Outfit::Dress, 0.6f};
  std::vector<std::string> all = kBody;
  // These three frames exist only in the fairy's skeleton, so they are added to a copy and kBody
  // stays usable for the other figures.
  all.push_back("Wing_L");
  all.push_back("Wing_R");
  all.push_back("Frame47_R_te");
  auto flap = [](const std::string& f, float p, float amount, float cycles) -> Mat4 {
    // The wings turn in opposite senses and so beat as a mirrored pair. cycles has to be a whole
    // number for the beat to join up where the loop restarts.
    if (f == "Wing_L") return RotationY(-Wave(p * cycles, amount));
    if (f == "Wing_R") return RotationY(Wave(p * cycles, amount));
    return Mat4{};
  };
  return BuildFigure(alice, true, false, [&](XFile& x) {
    auto hover = [&](float wings, float cycles) {
      // Captured by value because wings and cycles are gone once hover returns, while MakeSet
      // calls the pose later.
      return [=](const std::string& f, float p) {
        if (f == "Wing_L" || f == "Wing_R") return flap(f, p, wings, cycles);
        if (f == "Thigh_L" || f == "Thigh_R") return RotationX(15);
        if (f == "Knee_L" || f == "Knee_R") return RotationX(-30);
        return Mat4{};
      };
    };
    // Drifts 0.003 above and below the bind height. Sets made without it get no position keys.
    auto bob = [](float p) { return Vec3{0, Wave(p, 0.003f), 0}; };
    // 0 hovering in place.
    x.AddSet(MakeSet("Hover", x, all, 8, hover(30, 2), bob));
    // 1 resting: knees drawn up, head nodding, slow wings.
    x.AddSet(MakeSet("Rest", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 10, 1);
      // The knee's -100 outweighs the thigh's 80, so the shins end up 20 degrees past vertical,
      // tucked in under her.
      if (f == "Thigh_L" || f == "Thigh_R") return RotationX(80);
      if (f == "Knee_L" || f == "Knee_R") return RotationX(-100);
      if (f == "Head") return RotationX(12 + Wave(p, 6));
      if (f == "Shoulder_L" || f == "Shoulder_R") return RotationX(40);
      return Mat4{};
    }));
    // 2 nothing to refill: arms open, head shaking.
    x.AddSet(MakeSet("Shrug", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 25, 2);
      // Doubling the phase gives two shakes a loop, with keys at 0, 25, 0 and -25 degrees.
      if (f == "Head") return RotationY(Wave(p * 2, 25));
      if (f == "Shoulder_L") return RotationZ(50);
      if (f == "Shoulder_R") return RotationZ(-50);
      if (f == "Elbow_L") return RotationZ(40);
      if (f == "Elbow_R") return RotationZ(-40);
      return Mat4{};
    }, bob));
    // 3 flying: leaning into the flight, fast wings.
    x.AddSet(MakeSet("Fly", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 40, 3);
      // Spine and legs both hang from the hips, so this tips the whole body. The thigh angles come
      // on top: at phase 0 the left thigh is at -20 + 25 = 5 degrees and the right at -5.
      if (f == "Hips") return RotationX(-20);
      if (f == "Thigh_L") return RotationX(25 + Wave(p, 8));
      if (f == "Thigh_R") return RotationX(15 - Wave(p, 8));
      if (f == "Knee_L" || f == "Knee_R") return RotationX(-35);
      if (f == "Shoulder_L" || f == "Shoulder_R") return RotationX(-30);
      return Mat4{};
    }, bob));
    // 4 a twirl.
    x.AddSet(MakeSet("Twirl", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 30, 2);
      // Eight steps put the keys 45 degrees apart. The last key is back at 0, which is the same
      // orientation as 360, so the turn closes without a jump.
      if (f == "Hips") return RotationY(360 * p);
      if (f == "Shoulder_L") return RotationZ(70);
      if (f == "Shoulder_R") return RotationZ(-70);
      return Mat4{};
    }));
    // 5 in the stockroom: bending down and rummaging.
    x.AddSet(MakeSet("Search", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 20, 2);
      // Bending at the spine leaves the legs upright, as they hang from the hips.
      if (f == "Spine") return RotationX(-35);
      // The arms work in turn: when the left is at 85 degrees the right is at 35.
      if (f == "Shoulder_L") return RotationX(60 + Wave(p, 25));
      if (f == "Shoulder_R") return RotationX(60 - Wave(p, 25));
      if (f == "Head") return RotationY(Wave(p, 15));
      return Mat4{};
    }, bob));
    // 6 carrying: the right hand holds the box's rope, wings working hard.
    x.AddSet(MakeSet("Carry", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 45, 4);
      if (f == "Shoulder_R") return RotationX(20);
      if (f == "Elbow_R") return RotationX(10);
      if (f == "Shoulder_L") return RotationZ(30);
      if (f == "Thigh_L" || f == "Thigh_R") return RotationX(10);
      return Mat4{};
    }, bob));
    // 7 dusting: the right arm sweeps the duster to and fro, the left hand on the hip.
    x.AddSet(MakeSet("Dust", x, all, 8, [&](const std::string& f, float p) {
      if (f == "Wing_L" || f == "Wing_R") return flap(f, p, 25, 4);
      // The arm is lifted first and then swung about the upright axis, so it sweeps sideways at a
      // constant height. In the other order the swing would be a twist of the hanging arm.
      if (f == "Shoulder_R") return Multiply(RotationX(70), RotationY(Wave(p * 2, 35)));
      if (f == "Elbow_R") return RotationX(20);
      if (f == "Frame47_R_te") return RotationX(Wave(p * 4, 25));
      if (f == "Shoulder_L") return RotationZ(40);
      if (f == "Elbow_L") return RotationZ(70);
      if (f == "Head") return RotationZ(Wave(p, 6));
      return Mat4{};
    }, bob));
  });
}

// The first value names both the model and its palette, so it has to be unique among the figures.
// A single trailing true adds a hat; false, true adds an apron instead.
std::vector<Look> Customers() {
  return {
      {"sofi", 0xF8DCC4, 0xF0D070, 0xF0A0C0, 0xE880B0, 0xB05070, 0xFFFFFF, Hair::Long, Outfit::Dress, 0.95f},
      {"seri", 0xF0D0B0, 0x2A2A4A, 0x3A8A5A, 0x2A5A3A, 0x3A2A1A, 0xE0C050, Hair::Bun, Outfit::Robe, 1.0f},
      {"burijit", 0xE8C0A0, 0xC03A2A, 0x8A8A98, 0x5A4A3A, 0x3A2A1A, 0xC8C8D8, Hair::Short, Outfit::Armour, 1.05f},
      {"tentyo", 0xE8C8A8, 0xB0B0B0, 0x8A5A3A, 0x4A4A3A, 0x2A1A10, 0xE0D0A0, Hair::Bald, Outfit::Trousers, 0.97f},
      {"tuba", 0xF0D0B0, 0x1A1A2A, 0x3A6AC0, 0x2A2A4A, 0x2A1A10, 0xF0F0F0, Hair::Ponytail, Outfit::Trousers, 1.0f},
      {"hina", 0xF8E0D0, 0xE8D8B0, 0x8A3AA0, 0x6A2A80, 0x3A1A3A, 0xF0D060, Hair::Long, Outfit::Robe, 1.0f, true},
      {"seru", 0xF0D0B0, 0xF0E090, 0xB8C0D8, 0x3A4A7A, 0x2A2A3A, 0x3A5AB0, Hair::Short, Outfit::Armour, 1.08f},
      {"lose", 0xF8DCC4, 0xD04A2A, 0xF0902A, 0xC86A1A, 0x7A3A1A, 0xFFF0A0, Hair::Twin, Outfit::Dress, 0.72f},
      {"eri", 0xFAE6DA, 0xD8D8E8, 0xF4F0F0, 0xE8E0D0, 0xC8A040, 0xE0B030, Hair::Long, Outfit::Dress, 1.0f},
      {"kuro", 0xE0C0A8, 0x1A1A1A, 0x2A2A30, 0x1A1A20, 0x101010, 0x8A2A3A, Hair::Hood, Outfit::Robe, 0.98f},
      {"mob", 0xE8C8A8, 0x6A4A2A, 0xC8B088, 0x6A5A40, 0x3A2A1A, 0x8A6A4A, Hair::Short, Outfit::Trousers, 0.98f},
      {"mob_02", 0xE8C8A8, 0x3A2A1A, 0x3A7A4A, 0x4A3A2A, 0x2A1A10, 0x6A4A2A, Hair::Short, Outfit::Trousers, 1.02f, true},
      {"mob_03", 0xF0D0B0, 0x8A4A2A, 0xE8C040, 0x4A6AA0, 0x3A2A1A, 0xF8F8F0, Hair::Bun, Outfit::Dress, 0.96f, false, true},
      {"mob_04", 0xE0C0A0, 0xC8C8C8, 0x7A7A80, 0x4A4A50, 0x2A2A2A, 0x5A5A60, Hair::Bald, Outfit::Robe, 0.94f},
      {"mob_05", 0xE8C0A0, 0x3A2A1A, 0xB03A2A, 0x4A3A2A, 0x3A2A1A, 0xC8C8D0, Hair::Short, Outfit::Armour, 1.04f},
      {"mob_06", 0xF8DCC4, 0x8A5A2A, 0x2AA0A0, 0x1A7A7A, 0x3A2A1A, 0xFFFFFF, Hair::Ponytail, Outfit::Dress, 0.93f},
  };
}

}  // namespace

// The three staff models come first, then the customers in table order.
std::vector<ModelFile> FigureModels() {
  std::vector<ModelFile> out;
  out.push_back(Shopkeeper());
  out.push_back(SeatedShopkeeper());
  out.push_back(Assistant());
  for (const Look& look : Customers()) out.push_back(Customer(look));
  return out;
}

}  // namespace modelkit
