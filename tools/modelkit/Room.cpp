// The shop as models: the room shell with its numbered material slots, shelves, door, window, the world
// outside, the night light and the small props.
#include <algorithm>
#include <cmath>

#include "Models.h"
#include "Shapes.h"
#include "XWriter.h"

namespace modelkit {
namespace {

// The colour stays white unless a caller tints it: Window passes a light blue (0.85, 0.95, 1) and
// Shadow passes black.
Material Textured(const std::string& file, float r = 1, float g = 1, float b = 1) {
  Material m;
  m.r = r;
  m.g = g;
  m.b = b;
  m.texture = file;
  return m;
}

// Splits a 0xRRGGBB number into three 0..1 channels. For the door knob, 0xD8B040 gives 216/255 =
// 0.85, 176/255 = 0.69 and 64/255 = 0.25, and a glow of 0.2 makes the emissive red 0.17. Bits
// above the red byte are ignored, since opacity comes from the alpha argument.
Material Colour(uint32_t c, float alpha = 1, float glow = 0) {
  Material m;
  m.r = ((c >> 16) & 0xFF) / 255.0f;
  m.g = ((c >> 8) & 0xFF) / 255.0f;
  m.b = (c & 0xFF) / 255.0f;
  m.a = alpha;
  m.emissive[0] = m.r * glow;
  m.emissive[1] = m.g * glow;
  m.emissive[2] = m.b * glow;
  return m;
}

// A skinned prop: frame "Scene_Root" holding the mesh, one bone frame "Bone_Body" (or the caller's frames).
XFile SkinnedProp(Mesh& mesh) {
  XFile x;
  const int root = x.AddFrame("Scene_Root", Mat4{}, -1);
  // The frame and the bone must carry the same name, because a skin in an X file finds its frame
  // by name.
  x.AddFrame("Bone_Body", Mat4{}, root);
  mesh.Bone("Bone_Body");
  return x;
}

// Takes the mesh by value because SkinnedProp needs one it can change; the caller's mesh stays as
// it was.
std::string Skinned(Mesh mesh) {
  XFile x = SkinnedProp(mesh);
  x.SetMesh(mesh, 0);
  return x.Text();
}

// For meshes that nothing animates. Their shapes are built with bone -1, and the mesh hangs on the
// root frame alone.
std::string Static(const Mesh& mesh) {
  XFile x;
  x.AddFrame("Scene_Root", Mat4{}, -1);
  x.SetMesh(mesh, 0);
  return x.Text();
}

// The position in this array is the slot number that RoomShell hands to its shape calls, so moving
// an entry changes the texture of every part using that number. Repeated names are separate slots
// showing the same picture, such as 10 and 15. The size is fixed at 19: dropping a name without
// lowering it would leave a null pointer for RoomShell to join to a string.
const char* kSlotTextures[19] = {"heya_kabe_01", "heya_kabe_02", "heya_komono_01", "heya_taru", "heya_tobira_01",
                                 "heya_yuka_01", "heya_yuka_02", "hon_01",         "hon_02",    "hon_03",
                                 "rezi_02",      "tana_01",      "katen_01",       "kobako_01", "rezi_01",
                                 "rezi_02",      "takarabako_01", "tana_01",       "tokei_01"};

// The back and right walls stand at these planes in every room, while the left edge is chosen in
// RoomShell. kRail is the height where the lower wall covering (slot 1) gives way to the upper one
// (slot 0).
constexpr float kBackZ = 0.4f, kRightX = 0.6f, kFrontZ = -0.5f, kHeight = 0.3f, kRail = 0.09f;

// A wall in the plane z = kBackZ (facing -z) or x = kRightX (facing -x), cut into rectangles around holes.
struct Hole {
  // a0 to a1 runs along the wall, which means x on the back wall and z on the right wall; y0 to y1
  // is the height. The lower value comes first.
  float a0, a1, y0, y1;
};

// Collects every edge of the wall, the rail and the holes, sorts them into a grid and draws each
// cell that isn't inside a hole. Holes must lie between from and to, because their edges join the
// grid unchecked: a hole at -0.45..-0.3 in a wall starting at -0.22 would add wall from -0.3 to
// -0.22, outside the room.
void Wall(Mesh& m, bool back, float from, float to, const std::vector<Hole>& holes, int bone) {
  std::vector<float> as{from, to}, ys{0, kRail, kHeight};
  for (const Hole& h : holes) {
    as.push_back(h.a0);
    as.push_back(h.a1);
    ys.push_back(h.y0);
    ys.push_back(h.y1);
  }
  std::sort(as.begin(), as.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < as.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const float a0 = as[i], a1 = as[i + 1], y0 = ys[j], y1 = ys[j + 1];
      // Edges that coincide give cells of no size. The doorway starts at y = 0, which is also the
      // foot of the wall, so 0 appears twice in ys.
      if (a1 - a0 < 1e-5f || y1 - y0 < 1e-5f) continue;
      bool inHole = false;
      for (const Hole& h : holes) {
        // The hole's own edges are grid lines, so a cell is either wholly inside it or wholly
        // outside. The small margin absorbs float rounding.
        if (a0 >= h.a0 - 1e-5f && a1 <= h.a1 + 1e-5f && y0 >= h.y0 - 1e-5f && y1 <= h.y1 + 1e-5f) inHole = true;
      }
      if (inHole) continue;
      // The rail is a grid line too, so no cell straddles it and the top edge alone decides the
      // covering.
      const int slot = y1 <= kRail + 1e-5f ? 1 : 0;
      const float tile = slot == 1 ? 8.0f : 4.0f;
      if (back) {
        AddQuad(m, {a0, y0, kBackZ}, {a1, y0, kBackZ}, {a1, y1, kBackZ}, {a0, y1, kBackZ}, {0, 0, -1}, slot, bone,
                (a1 - a0) * tile, (y1 - y0) * tile);
      } else {
        AddQuad(m, {kRightX, y0, a0}, {kRightX, y0, a1}, {kRightX, y1, a1}, {kRightX, y1, a0}, {-1, 0, 0}, slot, bone,
                (a1 - a0) * tile, (y1 - y0) * tile);
      }
    }
  }
}

// RoomShell cuts these holes and Window glazes them, so both must be called with the same flag.
// The doorway is the entry that starts at y0 = 0, which is how the loops over this list tell it
// from a window. The small room loses the left window because its back wall only begins at x =
// -0.22.
std::vector<Hole> BackHoles(bool small) {
  std::vector<Hole> h{{-0.06f, 0.06f, 0.0f, 0.22f}, {0.3f, 0.45f, 0.19f, 0.27f}};
  if (!small) h.push_back({-0.45f, -0.3f, 0.19f, 0.27f});
  return h;
}

std::string RoomShell(bool small) {
  Mesh m;
  m.name = "Room";
  // Must run before any shape is added and in array order, so that material numbers equal slot
  // numbers.
  for (const char* t : kSlotTextures) m.AddMaterial(Textured(std::string("DATA/XFile/") + t + ".bxa"));
  const int bone = m.Bone("Bone_Body");
  // The small room differs only in this edge and in the missing window; everything placed by fixed
  // numbers stays where it is.
  const float left = small ? -0.22f : -0.6f;
  // Floor (slot 5) and the rug under the centre table (slot 6).
  AddQuad(m, {left, 0, kFrontZ}, {kRightX, 0, kFrontZ}, {kRightX, 0, kBackZ}, {left, 0, kBackZ}, {0, 1, 0}, 5, bone,
          (kRightX - left) * 5, (kBackZ - kFrontZ) * 5);
  // Raised 0.0006 above the floor so that the two surfaces don't flicker through each other.
  AddQuad(m, {-0.14f, 0.0006f, -0.24f}, {0.14f, 0.0006f, -0.24f}, {0.14f, 0.0006f, 0.04f}, {-0.14f, 0.0006f, 0.04f},
          {0, 1, 0}, 6, bone);
  // Back wall with the doorway and windows, right wall with one window.
  Wall(m, true, left, kRightX, BackHoles(small), bone);
  // Window repeats these numbers for its right pane (z 0.12 to 0.26, y 0.15 to 0.25), and the sill
  // below uses them as well. Change all three together.
  Wall(m, false, kFrontZ, kBackZ, {{0.12f, 0.26f, 0.15f, 0.25f}}, bone);
  // Low walls on the open sides, so the room reads as a box seen from outside.
  AddBox(m, {left - 0.02f, 0, kFrontZ - 0.02f}, {left, 0.035f, kBackZ}, 1, bone, 8);
  AddBox(m, {left - 0.02f, 0, kFrontZ - 0.02f}, {kRightX, 0.035f, kFrontZ}, 1, bone, 8);
  // Door frame (slot 4) around the doorway.
  AddBox(m, {-0.072f, 0, 0.39f}, {-0.06f, 0.232f, 0.405f}, 4, bone);
  // The frame hugs the doorway hole: the posts begin at x = 0.06 on either side, the lintel at y =
  // 0.22, and all three stand 0.01 out from the wall into the room.
  AddBox(m, {0.06f, 0, 0.39f}, {0.072f, 0.232f, 0.405f}, 4, bone);
  AddBox(m, {-0.072f, 0.22f, 0.39f}, {0.072f, 0.232f, 0.405f}, 4, bone);
  // Window frames (slot 17) and curtains (slot 12).
  for (const Hole& h : BackHoles(small)) {
    // The doorway has its frame already. The exact comparison works because y0 is stored from the
    // literal 0.0f and never calculated.
    if (h.y0 == 0.0f) continue;
    AddBox(m, {h.a0 - 0.006f, h.y0 - 0.008f, 0.392f}, {h.a1 + 0.006f, h.y0, 0.41f}, 17, bone);
    AddBox(m, {h.a0 - 0.006f, h.y1, 0.392f}, {h.a1 + 0.006f, h.y1 + 0.006f, 0.41f}, 17, bone);
    // Each curtain overlaps the opening by 0.005 and hangs 0.03 past it. For the window at
    // 0.3..0.45 the left one covers 0.27 to 0.305, leaving 0.305 to 0.445 clear.
    AddQuad(m, {h.a0 - 0.03f, 0.16f, 0.394f}, {h.a0 + 0.005f, 0.16f, 0.394f}, {h.a0 + 0.005f, 0.285f, 0.394f},
            {h.a0 - 0.03f, 0.285f, 0.394f}, {0, 0, -1}, 12, bone);
    AddQuad(m, {h.a1 - 0.005f, 0.16f, 0.394f}, {h.a1 + 0.03f, 0.16f, 0.394f}, {h.a1 + 0.03f, 0.285f, 0.394f},
            {h.a1 - 0.005f, 0.285f, 0.394f}, {0, 0, -1}, 12, bone);
  }
  AddBox(m, {0.59f, 0.142f, 0.114f}, {0.6f, 0.15f, 0.266f}, 17, bone);
  // Wall clock over the door (slot 18).
  AddBox(m, {-0.025f, 0.238f, 0.392f}, {0.025f, 0.288f, 0.4f}, 18, bone);
  // The counter (slot 11) with the register (slots 10, 14, 15) and small goods (slot 2).
  AddBox(m, {0.285f, 0, -0.43f}, {0.345f, 0.085f, -0.02f}, 11, bone, 10);
  // Starts at y = 0.085, the top of the counter; the goods below rest on the same height.
  AddBox(m, {0.295f, 0.085f, -0.2f}, {0.34f, 0.1f, -0.1f}, 10, bone);
  AddBox(m, {0.3f, 0.1f, -0.19f}, {0.335f, 0.118f, -0.11f}, 14, bone);
  // Sits 0.001 in front of the register's face at x = 0.295, so the two don't share a plane.
  AddQuad(m, {0.294f, 0.087f, -0.195f}, {0.294f, 0.087f, -0.105f}, {0.294f, 0.097f, -0.105f},
          {0.294f, 0.097f, -0.195f}, {-1, 0, 0}, 15, bone);
  // Three pots in a slanting row, 0.014, 0.018 and 0.022 high.
  for (int k = 0; k < 3; ++k) {
    AddCylinder(m, {0.305f + 0.01f * k, 0.085f, -0.36f + 0.02f * k}, 0.006f, 0.014f + 0.004f * k, 8, 2, bone);
  }
  // Book shelf on the right wall (slot 17) with books (slots 7, 8, 9).
  AddBox(m, {0.565f, 0.19f, 0.14f}, {0.6f, 0.196f, 0.36f}, 17, bone);
  AddBox(m, {0.57f, 0.196f, 0.15f}, {0.595f, 0.226f, 0.21f}, 7, bone);
  AddBox(m, {0.57f, 0.196f, 0.22f}, {0.595f, 0.222f, 0.28f}, 8, bone);
  AddBox(m, {0.57f, 0.196f, 0.29f}, {0.595f, 0.229f, 0.35f}, 9, bone);
  // The stockroom corner: barrels (slot 3), boxes (slot 13); the chest behind the counter (slot 16).
  AddCylinder(m, {0.56f, 0, -0.46f}, 0.025f, 0.07f, 12, 3, bone);
  AddCylinder(m, {0.5f, 0, -0.465f}, 0.022f, 0.06f, 12, 3, bone);
  AddBox(m, {0.54f, 0, -0.41f}, {0.59f, 0.04f, -0.36f}, 13, bone);
  // Stacked on the first box, whose top is at 0.04.
  AddBox(m, {0.545f, 0.04f, -0.405f}, {0.58f, 0.07f, -0.37f}, 13, bone);
  AddBox(m, {0.52f, 0, 0.02f}, {0.59f, 0.045f, 0.08f}, 16, bone);
  XFile x = SkinnedProp(m);
  x.SetMesh(m, 0);
  return x.Text();
}

// A display shelf: a cabinet with goods on top, a back board and an upper board (wall shelves), slot 0 the
// shelf wood (decor page 2), slot 1 the iron fittings.
enum class Shelf { Wall, Side, Table, Front };

// x0..x1 and z0..z1 are the footprint in room coordinates, so the model needs no placing
// afterwards. Heights are the same for every kind that has the part: goods stand at 0.055 and the
// upper board ends at 0.175.
std::string ShelfModel(Shelf kind, float x0, float x1, float z0, float z1) {
  Mesh m;
  m.name = "Shelf";
  m.AddMaterial(Textured("DATA/XFile/item_tana_01.bxa"));
  m.AddMaterial(Colour(0x3A3A44));
  const int bone = m.Bone("Bone_Body");
  const float top = 0.055f;
  switch (kind) {
    case Shelf::Wall:
      AddBox(m, {x0, 0, z0}, {x1, top, z1}, 0, bone, 10);
      AddBox(m, {x0, top, z1 - 0.008f}, {x1, 0.175f, z1}, 0, bone, 10);
      AddBox(m, {x0, 0.165f, z0 + 0.02f}, {x1, 0.175f, z1}, 0, bone, 10);
      AddBox(m, {x0, 0, z0}, {x0 + 0.006f, 0.175f, z1}, 0, bone, 10);
      AddBox(m, {x1 - 0.006f, 0, z0}, {x1, 0.175f, z1}, 0, bone, 10);
      // Iron strips every 0.1 along the front, 0.001 proud of the wood. A shelf from 0.2 to 0.6
      // gets four, at 0.25, 0.35, 0.45 and 0.55.
      for (float x = x0 + 0.05f; x < x1; x += 0.1f) AddBox(m, {x - 0.002f, 0.01f, z0 - 0.001f}, {x + 0.002f, 0.045f, z0}, 1, bone);
      break;
    case Shelf::Side:
      AddBox(m, {x0, 0, z0}, {x1, top, z1}, 0, bone, 10);
      // Here the back board is at x0, since this shelf stands against the left wall and opens
      // towards +x. The upper board stops 0.02 short of the front.
      AddBox(m, {x0, top, z0}, {x0 + 0.008f, 0.175f, z1}, 0, bone, 10);
      AddBox(m, {x0, 0.165f, z0}, {x1 - 0.02f, 0.175f, z1}, 0, bone, 10);
      AddBox(m, {x0, 0, z0}, {x1, 0.175f, z0 + 0.006f}, 0, bone, 10);
      AddBox(m, {x0, 0, z1 - 0.006f}, {x1, 0.175f, z1}, 0, bone, 10);
      break;
    case Shelf::Table:
      AddBox(m, {x0, top - 0.008f, z0}, {x1, top, z1}, 0, bone, 10);
      // These are the low corners of the legs. With a leg 0.008 thick, x1 - 0.013 leaves the same
      // 0.005 inset as on the x0 side.
      for (float lx : {x0 + 0.005f, x1 - 0.013f}) {
        for (float lz : {z0 + 0.005f, z1 - 0.013f}) AddBox(m, {lx, 0, lz}, {lx + 0.008f, top - 0.008f, lz + 0.008f}, 0, bone, 10);
      }
      AddBox(m, {x0 + 0.01f, 0.012f, z0 + 0.01f}, {x1 - 0.01f, 0.016f, z1 - 0.01f}, 1, bone);
      break;
    case Shelf::Front:
      AddBox(m, {x0, 0, z0}, {x1, top, z1}, 0, bone, 10);
      AddBox(m, {x0, top, z0}, {x1, top + 0.004f, z0 + 0.004f}, 1, bone);
      break;
  }
  return Skinned(m);
}

std::string Door() {
  Mesh m;
  m.name = "Door";
  m.AddMaterial(Textured("DATA/XFile/heya_tobira_01.bxa"));
  m.AddMaterial(Colour(0xD8B040, 1, 0.2f));
  XFile x;
  const int root = x.AddFrame("Scene_Root", Mat4{}, -1);
  // The hinge is at the doorway's left edge, so the leaf turns about its side and not its middle.
  x.AddFrame("Door_Hinge", Translation(-0.06f, 0, 0.4f), root);
  const int bone = m.Bone("Door_Hinge");
  AddBox(m, {-0.06f, 0, 0.398f}, {0.06f, 0.22f, 0.406f}, 0, bone);
  AddEllipsoid(m, {0.045f, 0.105f, 0.395f}, {0.004f, 0.004f, 0.004f}, 6, 4, 1, bone);
  x.SetMesh(m, 0);
  // Opens inwards over 0.7 s and then stands open.
  AnimationSet open{"Open", {{"Door_Hinge", {}, {}}}};
  // Times are in ticks, 4800 to the second: 3360 is the 0.7 s at which the door reaches 100
  // degrees. The last key repeats that angle to hold it to the end of the set.
  for (auto [t, deg] : {std::pair{0, 0.0f}, {1200, 40.0f}, {2400, 80.0f}, {3360, 100.0f}, {4800, 100.0f}}) {
    open.animations[0].rotations.push_back({t, RotationY(deg)});
  }
  x.AddSet(open);
  return x.Text();
}

std::string Window(bool small) {
  Mesh m;
  m.name = "Window";
  m.AddMaterial(Textured("DATA/XFile/heya_mado_01.bxa", 0.85f, 0.95f, 1.0f));
  const int bone = m.Bone("Bone_Body");
  for (const Hole& h : BackHoles(small)) {
    if (h.y0 == 0.0f) continue;
    // The glass lies 0.001 behind the wall plane and fills the hole exactly.
    AddQuad(m, {h.a0, h.y0, 0.401f}, {h.a1, h.y0, 0.401f}, {h.a1, h.y1, 0.401f}, {h.a0, h.y1, 0.401f}, {0, 0, -1}, 0, bone);
  }
  AddQuad(m, {0.599f, 0.15f, 0.12f}, {0.599f, 0.15f, 0.26f}, {0.599f, 0.25f, 0.26f}, {0.599f, 0.25f, 0.12f}, {-1, 0, 0}, 0,
          bone);
  return Skinned(m);
}

std::string Background() {
  // Within the camera's far plane (40 world units from the sale-day eye) even at the far corner.
  Mesh m;
  m.name = "Backdrop";
  m.AddMaterial(Textured("heya_bk_tex.bxa"));
  const float z = 0.9f, x = 1.2f, top = 0.6f;
  AddQuad(m, {-1.4f, -0.05f, z}, {x, -0.05f, z}, {x, top, z}, {-1.4f, top, z}, {0, 0, -1}, 0, -1);
  AddQuad(m, {x, -0.05f, z}, {x, -0.05f, -1.4f}, {x, top, -1.4f}, {x, top, z}, {-1, 0, 0}, 0, -1, 3, 1);
  // Open sky above the houses.
  m.AddMaterial(Colour(0x8EC8F0, 1, 0.45f));
  // Starts 0.001 below the top of the backdrop so that no gap shows at the join.
  AddQuad(m, {-1.4f, top - 0.001f, z}, {x, top - 0.001f, z}, {x, 2.5f, z}, {-1.4f, 2.5f, z}, {0, 0, -1}, 1, -1);
  AddQuad(m, {x, top - 0.001f, z}, {x, top - 0.001f, -1.4f}, {x, 2.5f, -1.4f}, {x, 2.5f, z}, {-1, 0, 0}, 1, -1);
  return Static(m);
}

std::string Exterior() {
  Mesh m;
  m.name = "Street";
  m.AddMaterial(Textured("heya_gaibu_tex.bxa"));
  m.AddMaterial(Colour(0x4A3A2A));
  m.AddMaterial(Colour(0xF0D890, 1, 0.6f));
  // Lies 0.002 below the shop floor, which therefore hides it indoors. The repeats keep the paving
  // square: 2.8 / 14 and 2.4 / 12 are both 0.2.
  AddQuad(m, {-1.4f, -0.002f, -1.4f}, {1.4f, -0.002f, -1.4f}, {1.4f, -0.002f, 1.0f}, {-1.4f, -0.002f, 1.0f}, {0, 1, 0}, 0, -1,
          14, 12);
  // Two street lamps.
  for (float x : {-0.3f, 0.3f}) {
    AddCylinder(m, {x, 0, 0.62f}, 0.004f, 0.22f, 6, 1, -1);
    // The globe reaches down to 0.215 and so swallows the top of the pole at 0.22.
    AddEllipsoid(m, {x, 0.23f, 0.62f}, {0.012f, 0.015f, 0.012f}, 8, 5, 2, -1);
  }
  return Static(m);
}

std::string NightLight() {
  Mesh m;
  m.name = "Glow";
  m.AddMaterial(Colour(0xFFE0A0, 1, 1.0f));
  // The layers are kept apart by height: rug at 0.0006, this sheet at 0.002, the pools at 0.004.
  AddQuad(m, {-0.6f, 0.002f, -0.5f}, {0.6f, 0.002f, -0.5f}, {0.6f, 0.002f, 0.4f}, {-0.6f, 0.002f, 0.4f}, {0, 1, 0}, 0, -1);
  // Lamplight pools by the counter and the door.
  AddDisc(m, {0.3f, 0.004f, -0.2f}, 0.15f, 16, 0, -1);
  AddDisc(m, {0.0f, 0.004f, 0.3f}, 0.12f, 16, 0, -1);
  return Static(m);
}

std::string Cursor(bool ring) {
  Mesh m;
  m.name = "Cursor";
  m.AddMaterial(ring ? Colour(0xFFD840, 1, 0.7f) : Colour(0x60E080, 0.8f, 0.6f));
  const int bone = m.Bone("Bone_Body");
  const float h = 0.05f, t = 0.006f;
  if (ring) {
    AddBox(m, {-h, 0, -h}, {h, 0.004f, -h + t}, 0, bone);
    AddBox(m, {-h, 0, h - t}, {h, 0.004f, h}, 0, bone);
    // The side bars are shortened by t at both ends, so they meet the front and back bars without
    // overlapping.
    AddBox(m, {-h, 0, -h + t}, {-h + t, 0.004f, h - t}, 0, bone);
    AddBox(m, {h - t, 0, -h + t}, {h, 0.004f, h - t}, 0, bone);
    // Corner arrows pointing in.
    for (float sx : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) AddBox(m, {sx * h - 0.006f, 0, sz * h - 0.006f}, {sx * h + 0.006f, 0.012f, sz * h + 0.006f}, 0, bone);
    }
  } else {
    AddBox(m, {-0.045f, 0, -0.045f}, {0.045f, 0.002f, 0.045f}, 0, bone);
  }
  XFile x = SkinnedProp(m);
  x.SetMesh(m, 0);
  AnimationSet pulse{"Pulse", {{"Bone_Body", {}, {}}}};
  // Rises 0.006 in half a second and sinks back. The last key equals the first, so the set can
  // repeat without a jump.
  for (auto [t0, y] : {std::pair{0, 0.0f}, {2400, 0.006f}, {4800, 0.0f}}) pulse.animations[0].positions.push_back({t0, {0, y, 0}});
  x.AddSet(pulse);
  return x.Text();
}

std::string Crate() {
  Mesh m;
  m.name = "Box";
  m.AddMaterial(Textured("DATA/XFile/kobako_01.bxa"));
  m.AddMaterial(Colour(0xC8B080));
  XFile x;
  const int root = x.AddFrame("Scene_Root", Mat4{}, -1);
  // The pivot is at 0.08, where the rope ends, so the sway swings the box below the hand.
  x.AddFrame("Bone_Body", Translation(0, 0.08f, 0), root);
  const int bone = m.Bone("Bone_Body");
  AddBox(m, {-0.025f, 0, -0.025f}, {0.025f, 0.045f, 0.025f}, 0, bone);
  // Rope up to the hand that carries it.
  AddBox(m, {-0.0015f, 0.045f, -0.0015f}, {0.0015f, 0.08f, 0.0015f}, 1, bone);
  x.SetMesh(m, 0);
  AnimationSet sway{"Sway", {{"Bone_Body", {}, {}}}};
  for (auto [t, deg] : {std::pair{0, 0.0f}, {1200, 5.0f}, {3600, -5.0f}, {4800, 0.0f}}) {
    sway.animations[0].rotations.push_back({t, RotationZ(deg)});
  }
  x.AddSet(sway);
  return x.Text();
}

std::string Duster() {
  Mesh m;
  m.name = "Duster";
  m.AddMaterial(Colour(0x7A4A2A));
  m.AddMaterial(Colour(0xF8C8E0, 1, 0.15f));
  AddCylinder(m, {0, 0, 0}, 0.0015f, 0.028f, 6, 0, -1);
  // The head begins at 0.036 - 0.012 = 0.024, inside the handle that ends at 0.028, so no gap
  // shows.
  AddEllipsoid(m, {0, 0.036f, 0}, {0.008f, 0.012f, 0.008f}, 8, 6, 1, -1);
  // Along +z: the direction of the hand's bone.
  const Mat4 turn = RotationX(90);
  for (Vec3& p : m.positions) p = TransformPoint(p, turn);
  // The normals must turn with the points or the lighting would stay upright. A pure rotation has
  // no offset, so the point transform serves for directions too.
  for (Vec3& n : m.normals) n = Normalise(TransformPoint(n, turn));
  return Static(m);
}

std::string Shadow() {
  Mesh m;
  m.name = "Shadow";
  m.AddMaterial(Textured("cr_kage_01_tex.bxa", 0, 0, 0));
  AddQuad(m, {-0.035f, 0, -0.035f}, {0.035f, 0, -0.035f}, {0.035f, 0, 0.035f}, {-0.035f, 0, 0.035f}, {0, 1, 0}, 0, -1);
  return Static(m);
}

}  // namespace

// The shells and windows pair up by flag: heya_01_02 and heya_mado_02 are the small room. Some
// names share one shape, such as heya_01 and heya_01_03. The texture list is empty throughout, as
// these models only refer to their pictures by name.
std::vector<ModelFile> RoomModels() {
  std::vector<ModelFile> out;
  out.push_back({"heya_01.xsy", RoomShell(false), {}});
  out.push_back({"heya_01_02.xsy", RoomShell(true), {}});
  out.push_back({"heya_01_03.xsy", RoomShell(false), {}});
  out.push_back({"heya_mado.xsy", Window(false), {}});
  out.push_back({"heya_mado_02.xsy", Window(true), {}});
  out.push_back({"heya_bk_01.xsy", Background(), {}});
  out.push_back({"heya_bk_02.xsy", Background(), {}});
  out.push_back({"heya_tana_01.xsy", ShelfModel(Shelf::Wall, 0.2f, 0.6f, 0.32f, 0.4f), {}});
  out.push_back({"heya_tana_02.xsy", ShelfModel(Shelf::Wall, -0.6f, -0.2f, 0.32f, 0.4f), {}});
  // Centred on the rug, which shows 0.035 on every side.
  out.push_back({"heya_tana_03.xsy", ShelfModel(Shelf::Table, -0.105f, 0.105f, -0.205f, 0.005f), {}});
  out.push_back({"heya_tana_04.xsy", ShelfModel(Shelf::Side, -0.6f, -0.52f, -0.3f, 0.1f), {}});
  out.push_back({"heya_tana_05.xsy", ShelfModel(Shelf::Front, -0.2f, 0.2f, -0.48f, -0.41f), {}});
  out.push_back({"heya_doa_01.xsy", Door(), {}});
  out.push_back({"heya_gaibu_01.xsy", Exterior(), {}});
  out.push_back({"heya_hikari_01.xsy", NightLight(), {}});
  out.push_back({"kasoru_01.xsy", Cursor(true), {}});
  out.push_back({"kasoru_02.xsy", Cursor(false), {}});
  out.push_back({"box.xsy", Crate(), {}});
  out.push_back({"arisu_hataki.xsy", Duster(), {}});
  out.push_back({"cr_kage_01.xsy", Shadow(), {}});
  return out;
}

}  // namespace modelkit
