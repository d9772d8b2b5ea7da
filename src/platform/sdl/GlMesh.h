// Meshes on OpenGL 3.3: vertex buffers per mesh, skinning on the GPU (up to four weights per vertex from a
// palette of kMaxMeshBones matrices), per-vertex lighting as the fixed-function pipeline computes it (one
// directional light, its ambient plus the global ambient 0x111111, material emissive, ambient and diffuse),
// texel x lit colour, alpha test at 0, source-alpha blending, depth test and writes, clockwise faces only.
// The game's row-vector matrices go to GL as they are (GL reads them transposed) and depth 0..1 becomes
// GL's -1..1 in the vertex shader. Needs the GL context current for every call.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

#include "platform/Platform.h"

namespace platform::sdl {

class GlMeshRenderer {
 public:
  GlMeshRenderer() = default;
  ~GlMeshRenderer() = default;  // GL objects go in Shutdown, while the context lives
  GlMeshRenderer(const GlMeshRenderer&) = delete;
  GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

  // Builds the program on first use; false (with the reason) when GL cannot.
  bool Ready(std::string* error = nullptr);
  void Shutdown();

  MeshHandle Create(const MeshData& data);
  void Release(MeshHandle mesh);
  // Draws one subset; false for an unknown mesh or subset. Leaves blending on, depth test and writes on,
  // culling off, and its own program and vertex array bound.
  bool Draw(const MeshDraw& draw, const Mat4& view, const Mat4& projection, const DirectionalLight& light);
  std::size_t Count() const { return meshes_.size(); }

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<MeshSubset> subsets;
    int influences = 0;  // weight slots used: after the last slot any vertex weighs, every weight is 0
  };
  bool failed_ = false;
  GLuint program_ = 0;
  GLint uWorld_ = -1, uView_ = -1, uProjection_ = -1, uBones_ = -1, uBoneCount_ = -1, uInfluences_ = -1,
        uDiffuse_ = -1, uAmbient_ = -1, uEmissive_ = -1, uLightDiffuse_ = -1, uLightAmbient_ = -1,
        uLightDirection_ = -1, uLit_ = -1, uTextured_ = -1, uTexture_ = -1;
  std::map<MeshHandle, Mesh> meshes_;
  MeshHandle next_ = 1;
};

}  // namespace platform::sdl
