// Low-poly building blocks added to a mesh: every face is wound clockwise as seen from outside (the normal
// of a flat face points away from the shape's centre), each vertex rigidly bound to one bone.
#pragma once

#include "XWriter.h"

namespace modelkit {

// A quad p0..p3 (in either order around its edge) facing along `outward`; UVs run 0..uMax x 0..vMax.
void AddQuad(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward, int material, int bone, float uMax = 1,
             float vMax = 1);
// An axis-aligned box; uvPerUnit > 0 tiles the texture by size, 0 maps each face 0..1.
void AddBox(Mesh& m, Vec3 lo, Vec3 hi, int material, int bone, float uvPerUnit = 0, bool bottom = true);
// Eight corners: bottom ring (x-z-, x+z-, x+z+, x-z+) then the top ring in the same order.
void AddHexa(Mesh& m, const Vec3 c[8], int material, int bone);
// A box from a bottom rectangle at `base` (centre) to a top rectangle `height` above, offset by `shift`.
void AddTapered(Mesh& m, Vec3 base, float bottomW, float bottomD, float height, float topW, float topD, int material,
                int bone, Vec3 shift = {});
void AddEllipsoid(Mesh& m, Vec3 centre, Vec3 radii, int segments, int rings, int material, int bone);
void AddCylinder(Mesh& m, Vec3 base, float radius, float height, int segments, int material, int bone, bool caps = true,
                 float topRadius = -1);
// A flat disc facing up (or down when `down`).
void AddDisc(Mesh& m, Vec3 centre, float radius, int segments, int material, int bone, bool down = false);

}  // namespace modelkit
