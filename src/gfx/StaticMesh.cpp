/*
 * Joins all containers of a model file, placed by their frames' bind pose, into a single device
 * mesh, so that drawing needs just one world matrix and no skeleton. Materials are collected in
 * the same order as the joined subsets, and Draw relies on this by using one index for both.
 */
#include "gfx/StaticMesh.h"

#include "app/Services.h"
#include "gfx/Math.h"
#include "gfx/SkinMesh.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"

std::unique_ptr<CStaticMesh> CStaticMesh::Load(const std::string& file, uint32_t colourKey,
                                               platform::IRenderDevice* device) {
  if (!device) return nullptr;
  const std::string path = file;  // the program directory is the working directory
  gfx::XModel model;
  std::string error;
  if (!gfx::LoadXModel(path, model, error)) {
    services::Message("メッシュの読み込みに失敗", path);
    return nullptr;
  }
  // World matrices of the frames in the file's bind pose.
  std::vector<platform::Mat4> combined(model.frames.size(), platform::Mat4::Identity());
  for (size_t f = 0; f < model.frames.size(); ++f) {
    const int parent = model.frames[f].parent;  // parents come before their children
    // A child's matrix builds on its parent's finished one, so this single pass works only with
    // parents first.
    combined[f] = parent >= 0 ? gfx::Multiply(model.frames[f].local, combined[parent]) : model.frames[f].local;
  }
  std::unique_ptr<CStaticMesh> mesh(new CStaticMesh());
  mesh->device_ = device;
  platform::MeshData joined;
  std::vector<platform::TextureHandle> textures;
  for (const gfx::XContainer& c : model.containers) {
    const platform::Mat4& m = combined[c.frame];
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. With
    // a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(gfx::ToGlm(m))));
    const uint32_t base = uint32_t(joined.vertices.size());
    for (platform::MeshVertex v : c.mesh.vertices) {
      const glm::vec3 p = gfx::TransformPoint(glm::vec3(v.position[0], v.position[1], v.position[2]), m);
      glm::vec3 n = normalMatrix * glm::vec3(v.normal[0], v.normal[1], v.normal[2]);
      // A zero normal is left as it is, since normalising it would divide by zero.
      if (glm::length(n) > 0) n = glm::normalize(n);
      for (int k = 0; k < 3; ++k) {
        v.position[k] = p[k];
        v.normal[k] = n[k];
      }
      // The vertex is already in its final place, so any skin weights from the file are replaced
      // by full weight on bone 0.
      v.boneIndex[0] = v.boneIndex[1] = v.boneIndex[2] = v.boneIndex[3] = 0;
      v.boneWeight[0] = 1.0f;
      v.boneWeight[1] = v.boneWeight[2] = v.boneWeight[3] = 0.0f;
      joined.vertices.push_back(v);
    }
    const uint32_t firstIndex = uint32_t(joined.indices.size());
    // Indices count from the container's own first vertex. After 100 joined vertices, index 4
    // becomes 104; each subset's firstIndex is shifted in the same way by the indices already
    // joined.
    for (uint32_t i : c.mesh.indices) joined.indices.push_back(base + i);
    for (size_t s = 0; s < c.mesh.subsets.size(); ++s) {
      platform::MeshSubset subset = c.mesh.subsets[s];
      subset.firstIndex += firstIndex;
      joined.subsets.push_back(subset);
      platform::MeshMaterial material = c.materials[s].colours;
      // Ambient follows diffuse here, whereas a skinned container in CSkinMesh is drawn with white
      // ambient.
      for (int k = 0; k < 4; ++k) material.ambient[k] = material.diffuse[k];
      material.texture = 0;
      if (!c.materials[s].textureName.empty()) {
        const std::string texturePath = "DATA/XFile/" + c.materials[s].textureName;
        TextureRecord record;
        if (!gfx::CreateTextureFromFile(texturePath, 0, 0, colourKey, record)) {
          services::Message("テクスチャの読み込みに失敗", texturePath);
          for (platform::TextureHandle t : textures) device->ReleaseTexture(t);
          return nullptr;
        }
        material.texture = record.texture;
        textures.push_back(record.texture);
      }
      mesh->materials_.push_back(material);
    }
  }
  // A file without vertices still loads; its handle is 0 and Draw sends nothing to the device.
  mesh->mesh_ = joined.vertices.empty() ? 0 : device->CreateMesh(joined);
  return mesh;
}

CStaticMesh::~CStaticMesh() {
  if (!device_) return;
  if (mesh_) device_->ReleaseMesh(mesh_);
  for (const platform::MeshMaterial& m : materials_) {
    if (m.texture) device_->ReleaseTexture(m.texture);
  }
}

void CStaticMesh::Draw(const platform::Mat4& world, int alpha) {
  platform::MeshDraw draw;
  draw.mesh = mesh_;
  draw.world = world;
  for (size_t s = 0; s < materials_.size(); ++s) {
    draw.subset = int(s);
    // Works on a copy, so the opacity applies to this draw and the stored material keeps its own.
    draw.material = materials_[s];
    draw.material.diffuse[3] = float(alpha) / 255.0f;
    // Stores 0 for an untextured material too, so a plain CSkinMesh material drawn next inherits
    // no older texture.
    gfx::LastMeshTexture() = draw.material.texture;
    if (mesh_) device_->DrawMesh(draw);
  }
}
