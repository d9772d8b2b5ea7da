// Writes text-format DirectX .x model files: a frame hierarchy with local matrices, one mesh in a frame with
// normals, UVs, materials (inline, in order) and rigid skin weights, and animation sets of rotation and
// position keys. Matrices are the game's row-vector, left-handed ones; clockwise triangles face outwards.
// Output is byte-for-byte deterministic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modelkit {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
Vec3 Cross(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Normalise(Vec3 a);

// Row-vector matrix (v' = v x M), translation in m[12..14].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
Mat4 Multiply(const Mat4& a, const Mat4& b);  // a first, then b
Mat4 Translation(float x, float y, float z);
Mat4 Translation(Vec3 v);
Mat4 RotationX(float degrees);
Mat4 RotationY(float degrees);
Mat4 RotationZ(float degrees);
Mat4 Scaling(float x, float y, float z);
Mat4 Inverse(const Mat4& m);
Vec3 TransformPoint(Vec3 p, const Mat4& m);

struct Material {
  float r = 1, g = 1, b = 1, a = 1;
  float power = 8;
  float specular[3] = {0, 0, 0};
  float emissive[3] = {0, 0, 0};
  std::string texture;  // written as is; empty for none
};

struct Mesh {
  std::string name = "Mesh";
  std::vector<Vec3> positions, normals;
  std::vector<std::array<float, 2>> uvs;
  std::vector<int> vertexBone;  // one bone per vertex (index into bones), -1 for none
  std::vector<std::array<uint32_t, 3>> faces;
  std::vector<int> faceMaterial;
  std::vector<Material> materials;
  std::vector<std::string> bones;  // frame names

  int AddMaterial(const Material& m);
  int Bone(const std::string& frame);  // index of the bone, added on first use
  uint32_t AddVertex(Vec3 p, Vec3 n, float u, float v, int bone);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, int material);
};

struct Frame {
  std::string name;
  Mat4 local;
  int parent = -1;
};

struct RotationKey {
  int time = 0;
  Mat4 rotation;  // the local rotation (row-vector); written in the files' quaternion convention
};
struct PositionKey {
  int time = 0;
  Vec3 position;
};
struct Animation {
  std::string frame;
  std::vector<RotationKey> rotations;
  std::vector<PositionKey> positions;
};
struct AnimationSet {
  std::string name;
  std::vector<Animation> animations;
};

class XFile {
 public:
  // Frame 0 is the root; frames must be added parents first.
  int AddFrame(const std::string& name, const Mat4& local, int parent);
  int FindFrame(const std::string& name) const;
  Mat4 Combined(int frame) const;  // the frame's bind-pose world matrix
  // The mesh sits in `frame`; with bones its skin offsets are taken from the bind pose.
  void SetMesh(const Mesh& mesh, int frame);
  void AddSet(const AnimationSet& set) { sets_.push_back(set); }
  const std::vector<Frame>& Frames() const { return frames_; }

  std::string Text() const;

  // The four numbers written for a rotation key (w, x, y, z): the conjugate of the quaternion of the
  // row-vector rotation, as the model files the game reads store them.
  static std::array<float, 4> KeyQuaternion(const Mat4& rotation);

 private:
  void WriteFrame(std::string& out, int frame, int depth) const;
  void WriteMesh(std::string& out, int depth) const;

  std::vector<Frame> frames_;
  Mesh mesh_;
  int meshFrame_ = -1;
  std::vector<AnimationSet> sets_;
};

}  // namespace modelkit
