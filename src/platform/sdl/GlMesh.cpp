/*
 * Keeps triangle meshes in GL buffers and draws them one subset at a time with a single shader
 * program. Create checks the data, builds the program if needed, uploads the buffers and returns a
 * handle; Draw looks that handle up, validates the bone palette, sets every uniform and the GL
 * state it relies on, and issues one indexed call. Program and meshes live until Shutdown, which
 * must run while the context is current.
 */
#include "platform/sdl/GlMesh.h"

#include <cstddef>
#include <vector>

#include "platform/headless/HeadlessMesh.h"
#include "platform/sdl/GlShader.h"

namespace platform::sdl {
namespace {

// Attribute locations 0 to 4 must match the pointers set in Create, and u_bones must hold at least
// kMaxMeshBones matrices. With no bones the vertex goes straight to the world matrix. Bone indices
// are clamped to the palette, and a zero-length normal becomes straight up instead of dividing by
// zero. The light direction is the way the light travels, so it is negated for the dot product. In
// the depth line, z = 0 becomes -w and z = w stays w.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in uvec4 a_bones;
layout(location = 4) in vec4 a_weights;
uniform mat4 u_world, u_view, u_projection;
uniform mat4 u_bones[64];
uniform int u_boneCount;
uniform int u_influences;  // the mesh's weights from this slot on are all 0
uniform vec4 u_diffuse, u_ambient, u_emissive;
uniform vec4 u_lightDiffuse, u_lightAmbient;
uniform vec3 u_lightDirection;
uniform int u_lit;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 n = a_normal;
  if (u_boneCount > 0) {
    vec4 sp = vec4(0.0);
    vec3 sn = vec3(0.0);
    for (int i = 0; i < u_influences; ++i) {
      float w = a_weights[i];
      if (w == 0.0) continue;
      mat4 b = u_bones[min(int(a_bones[i]), u_boneCount - 1)];
      sp += w * (b * p);
      sn += w * (mat3(b) * n);
    }
    p = vec4(sp.xyz, 1.0);
    n = sn;
  }
  vec4 world = u_world * p;
  n = mat3(u_world) * n;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vec3 lit = u_emissive.rgb + u_ambient.rgb * (vec3(0.0666667) + u_lightAmbient.rgb);
  if (u_lit != 0) lit += u_diffuse.rgb * u_lightDiffuse.rgb * max(0.0, dot(n, -normalize(u_lightDirection)));
  v_colour = vec4(clamp(lit, 0.0, 1.0), clamp(u_diffuse.a, 0.0, 1.0));
  v_uv = a_uv;
  vec4 clip = u_projection * (u_view * world);
  clip.z = 2.0 * clip.z - clip.w;
  gl_Position = clip;
}
)";

// Discards what would round to alpha 0 in 8 bits, so fully transparent texels write no depth and
// do not hide what is drawn behind them later.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_textured;
out vec4 o_colour;
void main() {
  vec4 c = v_colour;
  if (u_textured != 0) c *= texture(u_texture, v_uv);
  if (c.a * 255.0 < 0.5) discard;
  o_colour = c;
}
)";

}  // namespace

// A failed build is remembered and not tried again, and only the call that fails first fills
// `error`. Create calls this without one, so a caller that wants the reason must call Ready before
// the first Create.
bool GlMeshRenderer::Ready(std::string* error) {
  if (program_) return true;
  if (failed_) return false;
  std::string why;
  GLuint p = BuildProgram(kVertex, kFragment, why);
  if (!p) {
    failed_ = true;
    if (error) *error = why;
    return false;
  }
  program_ = p;
  uWorld_ = glGetUniformLocation(p, "u_world");
  uView_ = glGetUniformLocation(p, "u_view");
  uProjection_ = glGetUniformLocation(p, "u_projection");
  uBones_ = glGetUniformLocation(p, "u_bones");
  uBoneCount_ = glGetUniformLocation(p, "u_boneCount");
  uInfluences_ = glGetUniformLocation(p, "u_influences");
  uDiffuse_ = glGetUniformLocation(p, "u_diffuse");
  uAmbient_ = glGetUniformLocation(p, "u_ambient");
  uEmissive_ = glGetUniformLocation(p, "u_emissive");
  uLightDiffuse_ = glGetUniformLocation(p, "u_lightDiffuse");
  uLightAmbient_ = glGetUniformLocation(p, "u_lightAmbient");
  uLightDirection_ = glGetUniformLocation(p, "u_lightDirection");
  uLit_ = glGetUniformLocation(p, "u_lit");
  uTextured_ = glGetUniformLocation(p, "u_textured");
  uTexture_ = glGetUniformLocation(p, "u_texture");
  return true;
}

// next_ is not reset, so handles from before do not match meshes created afterwards. With program_
// back at 0, the next Ready builds the program again.
void GlMeshRenderer::Shutdown() {
  for (auto& [handle, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

MeshHandle GlMeshRenderer::Create(const MeshData& data) {
  if (!platform::headless::HeadlessMeshes::Valid(data) || !Ready()) return 0;
  Mesh m;
  m.subsets = data.subsets;
  // The skinning loop stops after the last weight slot any vertex uses: a slot whose weight is 0 adds
  // nothing, and llvmpipe works every slot out for every vertex, used or not.
  for (const MeshVertex& v : data.vertices) {
    // A running maximum, so each vertex is checked only from the current count up: weights 0.5, 0,
    // 0.5, 0 give 3, because the empty slot in the middle must still be stepped over.
    for (int k = m.influences; k < 4; ++k) {
      if (v.boneWeight[k] != 0.0f) m.influences = k + 1;
    }
  }
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  // The integer variant is required for the shader's uvec4; glVertexAttribPointer would turn the
  // indices into floats.
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, boneIndex)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, boneWeight)));
  glGenBuffers(1, &m.ibo);
  // The vertex array records this binding, so it must be made while m.vao is bound; Draw then
  // binds only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // When the upload fails, such as for lack of memory, the objects are deleted here because no
  // handle will exist to release them by. 0 means failure; handles start at 1.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    return 0;
  }
  const MeshHandle handle = next_++;
  meshes_[handle] = m;
  return handle;
}

// Unknown handles, 0 included, are ignored, so releasing twice does no harm.
void GlMeshRenderer::Release(MeshHandle mesh) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

bool GlMeshRenderer::Draw(const MeshDraw& d, const Mat4& view, const Mat4& projection, const DirectionalLight& light) {
  auto it = meshes_.find(d.mesh);
  if (it == meshes_.end() || !program_ || d.subset < 0 || d.subset >= int(it->second.subsets.size())) return false;
  const Mat4* bones = d.bones;
  // A deferred palette takes precedence over d.bones and is fetched only now, at the draw. If its
  // size differs from boneCount it counts as missing, and the check below refuses the draw unless
  // boneCount is 0.
  if (d.deferredBones) {
    const std::vector<Mat4>& palette = d.deferredBones->Bones();
    bones = int(palette.size()) == d.boneCount ? palette.data() : nullptr;
  }
  if (d.boneCount < 0 || d.boneCount > kMaxMeshBones || (d.boneCount > 0 && !bones)) return false;
  const MeshSubset& s = it->second.subsets[d.subset];
  // An empty subset is valid and reports success without touching any GL state.
  if (s.indexCount == 0) return true;
  glUseProgram(program_);
  glBindVertexArray(it->second.vao);
  // Without transposing, the translation in m[12] to m[14] lands in the fourth column, where the
  // shader's matrix * vector order needs it.
  glUniformMatrix4fv(uWorld_, 1, GL_FALSE, d.world.m);
  glUniformMatrix4fv(uView_, 1, GL_FALSE, view.m);
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection.m);
  glUniform1i(uBoneCount_, d.boneCount);
  glUniform1i(uInfluences_, it->second.influences);
  if (d.boneCount > 0) glUniformMatrix4fv(uBones_, d.boneCount, GL_FALSE, bones[0].m);
  glUniform4fv(uDiffuse_, 1, d.material.diffuse);
  glUniform4fv(uAmbient_, 1, d.material.ambient);
  glUniform4fv(uEmissive_, 1, d.material.emissive);
  glUniform4fv(uLightDiffuse_, 1, light.diffuse);
  const float noAmbient[4] = {0, 0, 0, 0};
  // u_lit switches off only the diffuse term in the shader, so a disabled light's ambient has to
  // be zeroed here.
  glUniform4fv(uLightAmbient_, 1, light.enabled ? light.ambient : noAmbient);
  glUniform3fv(uLightDirection_, 1, light.direction);
  glUniform1i(uLit_, light.enabled ? 1 : 0);
  glUniform1i(uTextured_, d.material.texture ? 1 : 0);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Without a texture this binds 0, and u_textured keeps the shader from sampling it.
  glBindTexture(GL_TEXTURE_2D, d.material.texture);
  glBindSampler(0, 0);  // the texture's own repeat and mipmap filtering
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at byte
  // 24.
  glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(size_t(s.firstIndex) * sizeof(uint32_t)));
  glDisable(GL_CULL_FACE);
  return true;
}

}  // namespace platform::sdl
