/*
 * Builds the basic solids of the models by appending vertices and triangles to a caller's mesh,
 * leaving what is already there untouched. Flat-sided shapes go through AddQuad, and round ones
 * add their own vertices. Both end in Triangle, which settles the winding from an outward
 * direction, so callers needn't care which way round they list corners. Material and bone numbers
 * are passed straight on to the mesh.
 */
#include "Shapes.h"

#include <cmath>

namespace modelkit {
namespace {
constexpr float kPi = 3.14159265358979f;

// Swaps two corners when the cross product points against outward, so that every triangle winds
// the same way as seen from outside.
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward, int material) {
  const Vec3 n = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (Dot(n, outward) < 0) std::swap(b, c);
  m.AddTriangle(a, b, c, material);
}
}  // namespace

// The corners must go round the edge, starting with the lower one on the left of the texture: p0
// to p1 is the bottom (v = vMax) and p3 to p2 the top (v = 0). A uMax or vMax above 1 repeats the
// picture.
void AddQuad(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward, int material, int bone, float uMax,
             float vMax) {
  const Vec3 n = Normalise(outward);
  const uint32_t a = m.AddVertex(p0, n, 0, vMax, bone), b = m.AddVertex(p1, n, uMax, vMax, bone),
                 c = m.AddVertex(p2, n, uMax, 0, bone), d = m.AddVertex(p3, n, 0, 0, bone);
  Triangle(m, a, b, c, n, material);
  Triangle(m, a, c, d, n, material);
}

// c[0..3] go round one face and c[4..7] round the opposite one, with c[i + 4] joined to c[i].
void AddHexa(Mesh& m, const Vec3 c[8], int material, int bone) {
  Vec3 centre{};
  for (int i = 0; i < 8; ++i) centre = centre + c[i] * 0.125f;
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    const Vec3 mid = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
    Vec3 n = Normalise(Cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]));
    // A normal pointing towards the centre is turned round, so either direction of listing works
    // as long as the solid is convex.
    if (Dot(n, mid - centre) < 0) n = n * -1.0f;
    AddQuad(m, c[f[0]], c[f[1]], c[f[2]], c[f[3]], n, material, bone);
  }
}

// lo must be below hi on every axis: the normals are fixed for each face, so swapped corners would
// turn the box inside out.
void AddBox(Mesh& m, Vec3 lo, Vec3 hi, int material, int bone, float uvPerUnit, bool bottom) {
  const float sx = hi.x - lo.x, sy = hi.y - lo.y, sz = hi.z - lo.z;
  // With a positive uvPerUnit the texture keeps its scale, so a side 0.4 long at 10 shows it four
  // times. Otherwise each face shows it once.
  auto uv = [&](float a) { return uvPerUnit > 0 ? a * uvPerUnit : 1.0f; };
  // -z, +z, -x, +x, top, bottom
  AddQuad(m, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}, material, bone, uv(sx), uv(sy));
  AddQuad(m, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {0, 0, 1}, material, bone, uv(sx), uv(sy));
  AddQuad(m, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {-1, 0, 0}, material, bone, uv(sz), uv(sy));
  AddQuad(m, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0}, material, bone, uv(sz), uv(sy));
  AddQuad(m, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0}, material, bone, uv(sx), uv(sz));
  if (bottom) {
    AddQuad(m, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {0, -1, 0}, material, bone, uv(sx), uv(sz));
  }
}

// shift moves only the top face, which makes the shape lean. The corners are listed in the order
// AddHexa expects.
void AddTapered(Mesh& m, Vec3 base, float bw, float bd, float h, float tw, float td, int material, int bone, Vec3 shift) {
  const Vec3 top = base + Vec3{0, h, 0} + shift;
  const Vec3 c[8] = {base + Vec3{-bw / 2, 0, -bd / 2}, base + Vec3{bw / 2, 0, -bd / 2}, base + Vec3{bw / 2, 0, bd / 2},
                     base + Vec3{-bw / 2, 0, bd / 2},  top + Vec3{-tw / 2, 0, -td / 2},  top + Vec3{tw / 2, 0, -td / 2},
                     top + Vec3{tw / 2, 0, td / 2},    top + Vec3{-tw / 2, 0, td / 2}};
  AddHexa(m, c, material, bone);
}

// Each ring has segments + 1 vertices: the last repeats the first position with u = 1, so the
// texture closes without running backwards. With 6 segments and 4 rings that is 5 * 7 = 35
// vertices.
void AddEllipsoid(Mesh& m, Vec3 centre, Vec3 r, int segments, int rings, int material, int bone) {
  const uint32_t first = uint32_t(m.positions.size());
  for (int i = 0; i <= rings; ++i) {
    const float phi = kPi * float(i) / float(rings);
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2 * kPi * float(j) / float(segments);
      const Vec3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      const Vec3 p = centre + Vec3{unit.x * r.x, unit.y * r.y, unit.z * r.z};
      // Dividing by the radii gives the true surface direction on a squashed ball, so no radius
      // may be zero.
      const Vec3 n{unit.x / r.x, unit.y / r.y, unit.z / r.z};
      m.AddVertex(p, n, float(j) / segments, float(i) / rings, bone);
    }
  }
  const int row = segments + 1;
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = first + i * row + j, b = a + 1, c = a + row, d = c + 1;
      const Vec3 mid = (m.positions[a] + m.positions[d]) * 0.5f - centre;
      // At the poles a whole row falls on one point, so the triangle with two corners there is
      // left out.
      if (i > 0) Triangle(m, a, b, d, mid, material);
      if (i < rings - 1) Triangle(m, a, d, c, mid, material);
    }
  }
}

void AddCylinder(Mesh& m, Vec3 base, float radius, float height, int segments, int material, int bone, bool caps,
                 float topRadius) {
  // A negative topRadius means straight sides; any other value gives a cone.
  if (topRadius < 0) topRadius = radius;
  for (int j = 0; j < segments; ++j) {
    const float t0 = 2 * kPi * float(j) / segments, t1 = 2 * kPi * float(j + 1) / segments;
    const Vec3 d0{std::cos(t0), 0, std::sin(t0)}, d1{std::cos(t1), 0, std::sin(t1)};
    const uint32_t a = m.AddVertex(base + d0 * radius, d0, float(j) / segments, 1, bone);
    const uint32_t b = m.AddVertex(base + d1 * radius, d1, float(j + 1) / segments, 1, bone);
    const uint32_t c = m.AddVertex(base + d1 * topRadius + Vec3{0, height, 0}, d1, float(j + 1) / segments, 0, bone);
    const uint32_t d = m.AddVertex(base + d0 * topRadius + Vec3{0, height, 0}, d0, float(j) / segments, 0, bone);
    // The direction of the middle of this side, used only for winding.
    const Vec3 out = (d0 + d1) * 0.5f;
    Triangle(m, a, b, c, out, material);
    Triangle(m, a, c, d, out, material);
  }
  if (caps) {
    AddDisc(m, base + Vec3{0, height, 0}, topRadius, segments, material, bone);
    AddDisc(m, base, radius, segments, material, bone, true);
  }
}

// A fan about the centre. The texture is mapped as a circle cut from the middle of the picture,
// and down flips both the normal and the winding.
void AddDisc(Mesh& m, Vec3 centre, float radius, int segments, int material, int bone, bool down) {
  const Vec3 n{0, down ? -1.0f : 1.0f, 0};
  const uint32_t c = m.AddVertex(centre, n, 0.5f, 0.5f, bone);
  for (int j = 0; j < segments; ++j) {
    const float t0 = 2 * kPi * float(j) / segments, t1 = 2 * kPi * float(j + 1) / segments;
    const uint32_t a = m.AddVertex(centre + Vec3{std::cos(t0) * radius, 0, std::sin(t0) * radius}, n,
                                   0.5f + 0.5f * std::cos(t0), 0.5f + 0.5f * std::sin(t0), bone);
    const uint32_t b = m.AddVertex(centre + Vec3{std::cos(t1) * radius, 0, std::sin(t1) * radius}, n,
                                   0.5f + 0.5f * std::cos(t1), 0.5f + 0.5f * std::sin(t1), bone);
    Triangle(m, c, a, b, n, material);
  }
}

}  // namespace modelkit
