/*
 * Collects frames, one skinned mesh and animation sets in memory, then turns them into .x text in
 * a single pass. Text writes each root frame, WriteFrame recurses through the children and calls
 * WriteMesh inside the frame that holds the mesh, and the animation sets follow. Bones and
 * animations refer to frames by name, and bone names are looked up only while writing, so the
 * frames a mesh needs must exist by the time Text is called. The matrix helpers at the top serve
 * both callers and the skin offsets.
 */
#include "XWriter.h"

#include <cmath>
#include <cstdio>

namespace modelkit {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero-length vector yields straight up instead of dividing by zero.
Vec3 Normalise(Vec3 a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1.0f / l) : Vec3{0, 1, 0};
}

// Order matters: a translation by 1 followed by a scaling by 2 moves the origin to 2, the reverse
// order moves it to 1.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = s;
    }
  }
  return r;
}

Mat4 Translation(float x, float y, float z) {
  // A new Mat4 is the identity, so this and the builders below set only the elements that differ.
  Mat4 r;
  r.m[12] = x;
  r.m[13] = y;
  r.m[14] = z;
  return r;
}
Mat4 Translation(Vec3 v) { return Translation(v.x, v.y, v.z); }

namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;
}

// A positive quarter turn takes +Y to +Z.
Mat4 RotationX(float d) {
  const float c = std::cos(d * kRadians), s = std::sin(d * kRadians);
  Mat4 r;
  r.m[5] = c;
  r.m[6] = s;
  r.m[9] = -s;
  r.m[10] = c;
  return r;
}
// A positive quarter turn takes +Z to +X, hence the minus sign in m[2] rather than m[8].
Mat4 RotationY(float d) {
  const float c = std::cos(d * kRadians), s = std::sin(d * kRadians);
  Mat4 r;
  r.m[0] = c;
  r.m[2] = -s;
  r.m[8] = s;
  r.m[10] = c;
  return r;
}
// A positive quarter turn takes +X to +Y.
Mat4 RotationZ(float d) {
  const float c = std::cos(d * kRadians), s = std::sin(d * kRadians);
  Mat4 r;
  r.m[0] = c;
  r.m[1] = s;
  r.m[4] = -s;
  r.m[5] = c;
  return r;
}
Mat4 Scaling(float x, float y, float z) {
  Mat4 r;
  r.m[0] = x;
  r.m[5] = y;
  r.m[10] = z;
  return r;
}

// The matrix must be invertible. There is no singularity test, so a frame scaled to zero would
// lead to a division by zero.
Mat4 Inverse(const Mat4& a) {
  // Gauss-Jordan with partial pivoting in double.
  double m[4][8];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      m[i][j] = a.m[i * 4 + j];
      // The right half starts as the identity and ends up as the inverse, because each row
      // operation is applied to all eight columns.
      m[i][j + 4] = i == j;
    }
  }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r) {
      // Choosing the largest remaining entry avoids a zero pivot where a row swap can help, and
      // limits rounding error.
      if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
    }
    for (int j = 0; j < 8; ++j) std::swap(m[c][j], m[p][j]);
    // Copied first because the loop overwrites m[c][c] while still dividing by it; f below is
    // saved for the same reason.
    const double d = m[c][c];
    for (int j = 0; j < 8; ++j) m[c][j] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = m[r][c];
      for (int j = 0; j < 8; ++j) m[r][j] -= f * m[c][j];
    }
  }
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i * 4 + j] = float(m[i][j + 4]);
  }
  return r;
}

// Treats the matrix as affine: the fourth column is ignored and there is no division by w.
Vec3 TransformPoint(Vec3 p, const Mat4& m) {
  return {p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12], p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
          p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]};
}

int Mesh::AddMaterial(const Material& m) {
  materials.push_back(m);
  return int(materials.size()) - 1;
}

// Bones are only appended here, so an index already stored in vertexBone stays valid.
int Mesh::Bone(const std::string& frame) {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i] == frame) return int(i);
  }
  bones.push_back(frame);
  return int(bones.size()) - 1;
}

// Appends to four parallel arrays, which must stay the same length because the returned index is
// used for all of them. The normal is normalised here, so callers may pass any length.
uint32_t Mesh::AddVertex(Vec3 p, Vec3 n, float u, float v, int bone) {
  positions.push_back(p);
  normals.push_back(Normalise(n));
  uvs.push_back({u, v});
  vertexBone.push_back(bone);
  return uint32_t(positions.size() - 1);
}

// Adds one material index per face to keep both lists in step. Vertex and material indices are not
// checked.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, int material) {
  faces.push_back({a, b, c});
  faceMaterial.push_back(material);
}

int XFile::AddFrame(const std::string& name, const Mat4& local, int parent) {
  frames_.push_back(Frame{name, local, parent});
  return int(frames_.size()) - 1;
}

// Returns the first match, so frame names need to be unique for bones to resolve as intended.
int XFile::FindFrame(const std::string& name) const {
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].name == name) return int(i);
  }
  return -1;
}

// Applies the frame's own matrix first, then each ancestor up to the root. Because parents are
// added first, each step goes to a smaller index and the loop ends.
Mat4 XFile::Combined(int frame) const {
  Mat4 m = frames_[frame].local;
  for (int p = frames_[frame].parent; p >= 0; p = frames_[p].parent) m = Multiply(m, frames_[p].local);
  return m;
}

// Takes a copy, so later changes to the caller's mesh have no effect on the output.
void XFile::SetMesh(const Mesh& mesh, int frame) {
  mesh_ = mesh;
  meshFrame_ = frame;
}

// Expects a pure rotation; scale in the matrix would distort the result.
std::array<float, 4> XFile::KeyQuaternion(const Mat4& r) {
  // The quaternion of the column-vector rotation (the row-vector matrix's transpose) is the conjugate of the
  // row-vector quaternion, which is what the files store (w first).
  const float m00 = r.m[0], m01 = r.m[4], m02 = r.m[8];  // column-vector matrix c(i, j) = r(j, i)
  const float m10 = r.m[1], m11 = r.m[5], m12 = r.m[9];
  const float m20 = r.m[2], m21 = r.m[6], m22 = r.m[10];
  float w, x, y, z;
  const float trace = m00 + m11 + m22;
  // The branches divide by the largest available component so that s stays well away from zero.
  // RotationX(90) has trace 1 and yields (0.7071, -0.7071, 0, 0). A half turn about Y has trace -1
  // and uses the m11 branch, where s is 4 and y is 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    w = 0.25f * s;
    x = (m21 - m12) / s;
    y = (m02 - m20) / s;
    z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    w = (m21 - m12) / s;
    x = 0.25f * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25f * s;
    z = (m12 + m21) / s;
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25f * s;
  }
  // q and -q describe the same rotation; this settles on the one with w not negative.
  if (w < 0) {
    w = -w;
    x = -x;
    y = -y;
    z = -z;
  }
  // Assimp reads (w, x, y, z) and conjugates; its quaternion then must be the column-vector one above.
  return {w, -x, -y, -z};
}

namespace {

std::string F(float v) {
  char buf[32];
  // Values this small would print as zero anyway; setting them to zero avoids "-0.000000".
  if (std::fabs(v) < 5e-7f) v = 0.0f;
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

std::string Indent(int depth) { return std::string(size_t(depth), ' '); }

std::string MatrixText(const Mat4& m) {
  std::string s;
  for (int i = 0; i < 16; ++i) s += F(m.m[i]) + (i == 15 ? ";;" : ",");
  return s;
}

}  // namespace

void XFile::WriteMesh(std::string& out, int d) const {
  const Mesh& m = mesh_;
  const std::string in = Indent(d);
  out += in + "Mesh " + m.name + " {\n";
  out += in + " " + std::to_string(m.positions.size()) + ";\n";
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3& p = m.positions[i];
    // Each number ends in a semicolon, list items are separated by commas and the last item ends
    // in a second semicolon. The other lists below follow the same pattern.
    out += in + " " + F(p.x) + ";" + F(p.y) + ";" + F(p.z) + (i + 1 == m.positions.size() ? ";;\n" : ";,\n");
  }
  auto faces = [&](const std::string& pad) {
    out += pad + std::to_string(m.faces.size()) + ";\n";
    for (size_t i = 0; i < m.faces.size(); ++i) {
      const auto& f = m.faces[i];
      out += pad + "3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) +
             (i + 1 == m.faces.size() ? ";;\n" : ";,\n");
    }
  };
  faces(in + " ");
  out += in + " MeshNormals {\n" + in + "  " + std::to_string(m.normals.size()) + ";\n";
  for (size_t i = 0; i < m.normals.size(); ++i) {
    const Vec3& n = m.normals[i];
    out += in + "  " + F(n.x) + ";" + F(n.y) + ";" + F(n.z) + (i + 1 == m.normals.size() ? ";;\n" : ";,\n");
  }
  // The same face list serves the normals, since AddVertex stores exactly one normal per position.
  faces(in + "  ");
  out += in + " }\n";
  out += in + " MeshTextureCoords {\n" + in + "  " + std::to_string(m.uvs.size()) + ";\n";
  for (size_t i = 0; i < m.uvs.size(); ++i) {
    out += in + "  " + F(m.uvs[i][0]) + ";" + F(m.uvs[i][1]) + (i + 1 == m.uvs.size() ? ";;\n" : ";,\n");
  }
  out += in + " }\n";
  out += in + " MeshMaterialList {\n" + in + "  " + std::to_string(m.materials.size()) + ";\n" + in + "  " +
         std::to_string(m.faces.size()) + ";\n";
  // These indices refer to the Material blocks in the order they follow, so both must keep the
  // order of AddMaterial.
  for (size_t i = 0; i < m.faceMaterial.size(); ++i) {
    out += in + "  " + std::to_string(m.faceMaterial[i]) + (i + 1 == m.faceMaterial.size() ? ";;\n" : ",\n");
  }
  for (const Material& mat : m.materials) {
    out += in + "  Material {\n";
    out += in + "   " + F(mat.r) + ";" + F(mat.g) + ";" + F(mat.b) + ";" + F(mat.a) + ";;\n";
    out += in + "   " + F(mat.power) + ";\n";
    out += in + "   " + F(mat.specular[0]) + ";" + F(mat.specular[1]) + ";" + F(mat.specular[2]) + ";;\n";
    out += in + "   " + F(mat.emissive[0]) + ";" + F(mat.emissive[1]) + ";" + F(mat.emissive[2]) + ";;\n";
    if (!mat.texture.empty()) out += in + "   TextureFilename {\n" + in + "    \"" + mat.texture + "\";\n" + in + "   }\n";
    out += in + "  }\n";
  }
  out += in + " }\n";
  // Skin offsets go from mesh space through the world into the bone. With the mesh frame at the
  // origin and a bone at y = 2, a vertex at y = 2.5 ends up at 0.5.
  const Mat4 meshBind = Combined(meshFrame_);
  for (size_t b = 0; b < m.bones.size(); ++b) {
    std::vector<size_t> members;
    for (size_t v = 0; v < m.vertexBone.size(); ++v) {
      // Vertices with bone -1 match no pass and get no weights.
      if (m.vertexBone[v] == int(b)) members.push_back(v);
    }
    const int frame = FindFrame(m.bones[b]);
    // A bone without vertices, or whose name matches no frame, gets no SkinWeights block.
    if (members.empty() || frame < 0) continue;
    // Mesh space to the bone's space in the bind pose.
    const Mat4 offset = Multiply(meshBind, Inverse(Combined(frame)));
    out += in + " SkinWeights {\n" + in + "  \"" + m.bones[b] + "\";\n" + in + "  " + std::to_string(members.size()) + ";\n";
    for (size_t i = 0; i < members.size(); ++i) {
      out += in + "  " + std::to_string(members[i]) + (i + 1 == members.size() ? ";\n" : ",\n");
    }
    // One weight per listed vertex is required; each is 1 because binding is rigid.
    for (size_t i = 0; i < members.size(); ++i) out += in + "  1.000000" + (i + 1 == members.size() ? ";\n" : ",\n");
    out += in + "  " + MatrixText(offset) + "\n" + in + " }\n";
  }
  out += in + "}\n";
}

void XFile::WriteFrame(std::string& out, int f, int d) const {
  const std::string in = Indent(d);
  out += in + "Frame " + frames_[f].name + " {\n";
  out += in + " FrameTransformMatrix {\n" + in + "  " + MatrixText(frames_[f].local) + "\n" + in + " }\n";
  // The default meshFrame_ of -1 equals no frame index, so without SetMesh no mesh is written.
  if (f == meshFrame_) WriteMesh(out, d + 1);
  // Scanning the whole list writes children in the order they were added.
  for (size_t c = 0; c < frames_.size(); ++c) {
    if (frames_[c].parent == f) WriteFrame(out, int(c), d + 1);
  }
  out += in + "}\n";
}

std::string XFile::Text() const {
  std::string out = "xof 0303txt 0032\n\n";
  for (size_t f = 0; f < frames_.size(); ++f) {
    if (frames_[f].parent < 0) WriteFrame(out, int(f), 0);
  }
  for (const AnimationSet& set : sets_) {
    out += "AnimationSet " + set.name + " {\n";
    for (const Animation& a : set.animations) {
      out += " Animation {\n  {" + a.frame + "}\n";
      // A track without keys is left out altogether.
      if (!a.rotations.empty()) {
        // Key type 0 is rotation with four values per key; type 2 below is position with three.
        out += "  AnimationKey {\n   0;\n   " + std::to_string(a.rotations.size()) + ";\n";
        for (size_t i = 0; i < a.rotations.size(); ++i) {
          const auto q = KeyQuaternion(a.rotations[i].rotation);
          out += "   " + std::to_string(a.rotations[i].time) + ";4;" + F(q[0]) + "," + F(q[1]) + "," + F(q[2]) + "," +
                 F(q[3]) + (i + 1 == a.rotations.size() ? ";;;\n" : ";;,\n");
        }
        out += "  }\n";
      }
      if (!a.positions.empty()) {
        out += "  AnimationKey {\n   2;\n   " + std::to_string(a.positions.size()) + ";\n";
        for (size_t i = 0; i < a.positions.size(); ++i) {
          const Vec3& p = a.positions[i].position;
          out += "   " + std::to_string(a.positions[i].time) + ";3;" + F(p.x) + "," + F(p.y) + "," + F(p.z) +
                 (i + 1 == a.positions.size() ? ";;;\n" : ";;,\n");
        }
        out += "  }\n";
      }
      out += " }\n";
    }
    out += "}\n";
  }
  return out;
}

}  // namespace modelkit
