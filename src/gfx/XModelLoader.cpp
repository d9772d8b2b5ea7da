#include "gfx/XModelLoader.h"

#include <stb_image.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>
#include <map>

#include "gfx/Math.h"
#include "gfx/TextureLoader.h"

namespace gfx {

int XModel::FindFrame(const std::string& name) const {
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].name == name) return int(i);
  }
  return -1;
}

platform::Mat4 ComposeSrt(const glm::vec3& scale, const glm::quat& rotation, const glm::vec3& translation) {
  glm::mat4 r = glm::mat4_cast(rotation);
  glm::mat4 g(1.0f);
  for (int c = 0; c < 3; ++c) g[c] = r[c] * scale[c];
  g[3] = glm::vec4(translation, 1.0f);
  return FromGlm(g);
}

// ---- The skin-weight check -------------------------------------------------------------------------------
namespace {

struct Token {
  enum Kind { Name, Int, Float, String, Open, Close, Other } kind = Other;
  int64_t value = 0;
  std::string text;
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || uint8_t(c) >= 0x80;
}

void TokeniseText(const uint8_t* p, size_t n, std::vector<Token>& out) {
  size_t i = 0;
  while (i < n) {
    const char c = char(p[i]);
    if (c == '#' || (c == '/' && i + 1 < n && p[i + 1] == '/')) {
      while (i < n && p[i] != '\n') ++i;
    } else if (c == '{' || c == '}') {
      out.push_back(Token{c == '{' ? Token::Open : Token::Close, 0, {}});
      ++i;
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < n && p[j] != '"') ++j;
      out.push_back(Token{Token::String, 0, std::string(reinterpret_cast<const char*>(p) + i + 1, j - i - 1)});
      i = j + 1;
    } else if (IsNameChar(c)) {
      size_t j = i;
      while (j < n && IsNameChar(char(p[j]))) ++j;
      std::string word(reinterpret_cast<const char*>(p) + i, j - i);
      const bool numeric = (word[0] >= '0' && word[0] <= '9') || word[0] == '-' || word[0] == '.';
      if (numeric) {
        const bool isFloat = word.find_first_of(".eE") != std::string::npos;
        out.push_back(Token{isFloat ? Token::Float : Token::Int, isFloat ? 0 : std::atoll(word.c_str()), {}});
      } else {
        out.push_back(Token{Token::Name, 0, word});
      }
      i = j;
    } else {
      ++i;
    }
  }
}

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool TokeniseBinary(const uint8_t* p, size_t n, bool doubles, std::vector<Token>& out) {
  size_t i = 0;
  auto need = [&](size_t k) { return i + k <= n; };
  while (i + 2 <= n) {
    const uint16_t t = Read16(p + i);
    i += 2;
    switch (t) {
      case 1:  // name
      case 2: {  // string
        if (!need(4)) return false;
        const uint32_t len = Read32(p + i);
        i += 4;
        if (!need(len)) return false;
        Token k{t == 1 ? Token::Name : Token::String, 0, std::string(reinterpret_cast<const char*>(p) + i, len)};
        i += len;
        if (t == 2) {
          if (!need(2)) return false;
          i += 2;  // terminator token
        }
        out.push_back(std::move(k));
        break;
      }
      case 3:
        if (!need(4)) return false;
        out.push_back(Token{Token::Int, Read32(p + i), {}});
        i += 4;
        break;
      case 5:
        if (!need(16)) return false;
        i += 16;
        break;
      case 6: {
        if (!need(4)) return false;
        const uint32_t count = Read32(p + i);
        i += 4;
        if (!need(size_t(count) * 4)) return false;
        for (uint32_t k = 0; k < count; ++k, i += 4) out.push_back(Token{Token::Int, Read32(p + i), {}});
        break;
      }
      case 7: {
        if (!need(4)) return false;
        const uint32_t count = Read32(p + i);
        i += 4;
        const size_t size = doubles ? 8 : 4;
        if (!need(size_t(count) * size)) return false;
        for (uint32_t k = 0; k < count; ++k, i += size) out.push_back(Token{Token::Float, 0, {}});
        break;
      }
      case 10:
        out.push_back(Token{Token::Open, 0, {}});
        break;
      case 11:
        out.push_back(Token{Token::Close, 0, {}});
        break;
      case 31:
        out.push_back(Token{Token::Name, 0, "template"});
        break;
      default:
        if (t < 10 || (t > 20 && t < 31) || (t > 31 && t < 40) || t > 53) return false;
        break;  // punctuation and type keywords of templates
    }
  }
  return true;
}

// A compressed file: the importer sets aside this much for every block, and no model of ours unpacks to more
// than a few megabytes.
constexpr uint64_t kCompressedBlock = 32786;
constexpr uint64_t kMaxUnpacked = uint64_t(64) << 20;

// MSZIP: after the header, the uncompressed size, then blocks of (uncompressed size, compressed size, "CK",
// deflate data); each block may refer back into the previous block's output. stb's inflater knows no preset
// dictionary, so the previous output goes in front as stored deflate blocks.
bool Decompress(const uint8_t* p, size_t n, std::vector<uint8_t>& out) {
  if (n < 4) return false;
  size_t i = 4;  // total size (not trusted)
  std::vector<uint8_t> previous;
  uint64_t blocks = 0;
  while (i + 4 <= n) {
    const uint16_t rawSize = Read16(p + i), packedSize = Read16(p + i + 2);
    i += 4;
    if (packedSize < 2 || i + packedSize > n || p[i] != 'C' || p[i + 1] != 'K') return false;
    if (rawSize > kCompressedBlock || ++blocks * kCompressedBlock > kMaxUnpacked) return false;
    std::vector<uint8_t> stream;
    for (size_t off = 0; off < previous.size(); off += 65535) {
      const uint16_t len = uint16_t(std::min<size_t>(65535, previous.size() - off));
      const uint8_t header[5] = {0, uint8_t(len), uint8_t(len >> 8), uint8_t(~len), uint8_t(~len >> 8)};
      stream.insert(stream.end(), header, header + 5);
      stream.insert(stream.end(), previous.begin() + off, previous.begin() + off + len);
    }
    stream.insert(stream.end(), p + i + 2, p + i + packedSize);
    std::vector<uint8_t> block(previous.size() + rawSize + 16);
    const int got = stbi_zlib_decode_noheader_buffer(reinterpret_cast<char*>(block.data()), int(block.size()),
                                                     reinterpret_cast<const char*>(stream.data()),
                                                     int(stream.size()));
    if (got < int(previous.size())) return false;
    previous.assign(block.begin() + previous.size(), block.begin() + got);
    out.insert(out.end(), previous.begin(), previous.end());
    i += packedSize;
  }
  return true;
}

bool Tokenise(const std::vector<uint8_t>& bytes, std::vector<Token>& out, std::string& error) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "xof ", 4) != 0) {
    error = "not an X file";
    return false;
  }
  const std::string format(reinterpret_cast<const char*>(bytes.data()) + 8, 4);
  const bool doubles = std::memcmp(bytes.data() + 12, "0064", 4) == 0;
  const uint8_t* body = bytes.data() + 16;
  const size_t size = bytes.size() - 16;
  if (format == "txt ") {
    TokeniseText(body, size, out);
    return true;
  }
  if (format == "bin ") {
    if (TokeniseBinary(body, size, doubles, out)) return true;
    error = "malformed binary X file";
    return false;
  }
  if (format == "tzip" || format == "bzip") {
    std::vector<uint8_t> plain;
    if (!Decompress(body, size, plain)) {
      error = "malformed compressed X file";
      return false;
    }
    if (format == "tzip") {
      TokeniseText(plain.data(), plain.size(), out);
      return true;
    }
    if (TokeniseBinary(plain.data(), plain.size(), doubles, out)) return true;
    error = "malformed binary X file";
    return false;
  }
  error = "unknown X file format";
  return false;
}

// The numbers of one data block before its first child block, read in order as the importer reads them.
class Numbers {
 public:
  Numbers(const std::vector<Token>& tokens, size_t first) {
    for (size_t i = first; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.kind == Token::Open || t.kind == Token::Close) break;
      if (t.kind == Token::Int || t.kind == Token::Float) list_.push_back(&t);
    }
  }
  size_t Left() const { return list_.size() - at_; }
  // A count: a whole number, at least 0, and no larger than what the rest of the block can hold when each
  // counted element takes `each` numbers.
  bool Count(int64_t each, int64_t& out) {
    if (at_ >= list_.size() || list_[at_]->kind != Token::Int) return false;
    out = list_[at_++]->value;
    return out >= 0 && out <= int64_t(Left()) / each;
  }
  bool Skip(int64_t n) {
    if (n < 0 || uint64_t(n) > Left()) return false;
    at_ += size_t(n);
    return true;
  }
  const Token& Next() { return *list_[at_++]; }

 private:
  std::vector<const Token*> list_;
  size_t at_ = 0;
};

// Faces: a count, then per face an index count and the indices, each naming one of `items` vertices or
// normals (the importer reads the normals by these indices unchecked).
bool CheckFaces(Numbers& n, int64_t items) {
  int64_t faces = 0;
  if (!n.Count(1, faces)) return false;
  for (int64_t f = 0; f < faces; ++f) {
    int64_t indices = 0;
    if (!n.Count(1, indices)) return false;
    for (int64_t k = 0; k < indices; ++k) {
      const Token& index = n.Next();
      if (index.kind != Token::Int || index.value < 0 || index.value >= items) return false;
    }
  }
  return true;
}

// Frames nest through recursion in the importer and in the model's frame walk.
constexpr size_t kMaxNesting = 128;

}  // namespace

bool CheckXFile(const std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<Token> tokens;
  if (!Tokenise(bytes, tokens, error)) return false;
  struct Block {
    std::string type;
    int64_t vertices = -1;  // Mesh blocks: the vertex count once read
  };
  std::vector<Block> stack;
  auto fail = [&](const std::string& what) {
    error = what;
    return false;
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Open) {
      // The block's type is the first of up to two names before the brace.
      std::string type;
      if (i >= 1 && tokens[i - 1].kind == Token::Name) type = tokens[i - 1].text;
      if (i >= 2 && tokens[i - 2].kind == Token::Name) type = tokens[i - 2].text;
      if (type == "template") {
        int depth = 1;
        while (++i < tokens.size() && depth > 0) {
          if (tokens[i].kind == Token::Open) ++depth;
          if (tokens[i].kind == Token::Close) --depth;
        }
        --i;
        continue;
      }
      stack.push_back(Block{type});
      if (stack.size() > kMaxNesting) return fail("blocks nested too deeply");
      // Every count is checked against the numbers that follow it before the importer sizes anything by it.
      Numbers n(tokens, i + 1);
      int64_t count = 0;
      if (type == "Mesh") {
        if (!n.Count(3, count) || !n.Skip(3 * count) || !CheckFaces(n, count))
          return fail("a Mesh counts more vertices or faces than the file holds, or a face names a vertex past them");
        stack.back().vertices = count;
      } else if (type == "MeshNormals") {
        if (!n.Count(3, count) || !n.Skip(3 * count) || !CheckFaces(n, count))
          return fail("MeshNormals count more normals or faces than the file holds, or a face names a normal past them");
      } else if (type == "MeshTextureCoords") {
        if (!n.Count(2, count)) return fail("MeshTextureCoords count more than the file holds");
      } else if (type == "MeshVertexColors") {
        if (!n.Count(5, count)) return fail("MeshVertexColors count more than the file holds");
      } else if (type == "MeshMaterialList") {
        if (!n.Skip(1) || !n.Count(1, count)) return fail("a MeshMaterialList counts more than the file holds");
      } else if (type == "AnimationKey") {
        int64_t keys = 0;
        if (!n.Skip(1) || !n.Count(2, keys)) return fail("an AnimationKey counts more keys than the file holds");
        for (int64_t k = 0; k < keys; ++k) {
          if (!n.Skip(1) || !n.Count(1, count) || !n.Skip(count))
            return fail("an AnimationKey counts more keys than the file holds");
        }
      } else if (type == "SkinWeights") {
        int64_t vertices = -1;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
          if (it->type == "Mesh") {
            vertices = it->vertices;
            break;
          }
        }
        if (!n.Count(2, count)) return fail("SkinWeights count more weights than the file holds");
        for (int64_t k = 0; k < count; ++k) {
          const Token& v = n.Next();
          if (v.kind != Token::Int || v.value < 0 || (vertices >= 0 && v.value >= vertices))
            return fail("skin weights name a vertex past the mesh");
        }
      }
    } else if (t.kind == Token::Close) {
      if (stack.empty()) return fail("unbalanced braces");
      stack.pop_back();
    }
  }
  return true;
}

// ---- The import ------------------------------------------------------------------------------------------
namespace {

platform::Mat4 FromAssimp(const aiMatrix4x4& a) {
  // aiMatrix4x4 is the transpose of the row-vector matrix.
  return platform::Mat4{{a.a1, a.b1, a.c1, a.d1, a.a2, a.b2, a.c2, a.d2, a.a3, a.b3, a.c3, a.d3, a.a4, a.b4,
                         a.c4, a.d4}};
}

void CopyColour(const aiMaterial* m, const char* key, unsigned type, unsigned index, float out[4],
                bool withAlpha) {
  aiColor4D c;
  if (m->Get(key, type, index, c) == AI_SUCCESS) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    if (withAlpha) out[3] = c.a;
  }
}

XMaterial ConvertMaterial(const aiMaterial* m) {
  XMaterial x;
  float* d = x.colours.diffuse;
  d[0] = d[1] = d[2] = 0.5f;
  d[3] = 1.0f;
  CopyColour(m, AI_MATKEY_COLOR_DIFFUSE, d, true);
  float* s = x.colours.specular;
  s[0] = s[1] = s[2] = s[3] = 0.0f;
  CopyColour(m, AI_MATKEY_COLOR_SPECULAR, s, false);
  float* e = x.colours.emissive;
  e[0] = e[1] = e[2] = e[3] = 0.0f;
  CopyColour(m, AI_MATKEY_COLOR_EMISSIVE, e, false);
  float* a = x.colours.ambient;
  a[0] = a[1] = a[2] = a[3] = 0.0f;
  float power = 0;
  if (m->Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) x.colours.power = power;
  aiString tex;
  if (m->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS) x.textureName = tex.C_Str();
  return x;
}

// The file's default when a mesh names no material.
XMaterial DefaultMaterial() {
  XMaterial x;
  for (int i = 0; i < 3; ++i) x.colours.diffuse[i] = x.colours.specular[i] = 0.5f;
  x.colours.diffuse[3] = x.colours.specular[3] = 0.0f;
  return x;
}

void ComputeNormals(platform::MeshData& mesh) {
  std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
  for (size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
    const uint32_t a = mesh.indices[f], b = mesh.indices[f + 1], c = mesh.indices[f + 2];
    const glm::vec3 pa(mesh.vertices[a].position[0], mesh.vertices[a].position[1], mesh.vertices[a].position[2]);
    const glm::vec3 pb(mesh.vertices[b].position[0], mesh.vertices[b].position[1], mesh.vertices[b].position[2]);
    const glm::vec3 pc(mesh.vertices[c].position[0], mesh.vertices[c].position[1], mesh.vertices[c].position[2]);
    // A clockwise triangle (left-handed) faces along (b - a) x (c - a).
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    sums[a] += n;
    sums[b] += n;
    sums[c] += n;
  }
  for (size_t v = 0; v < sums.size(); ++v) {
    const float len = glm::length(sums[v]);
    const glm::vec3 n = len > 0 ? sums[v] / len : glm::vec3(0, 1, 0);
    for (int k = 0; k < 3; ++k) mesh.vertices[v].normal[k] = n[k];
  }
}

struct Builder {
  const aiScene* scene = nullptr;
  XModel* model = nullptr;
  std::vector<const aiNode*> nodes;  // by frame index
  std::string error;

  int AddFrame(const aiNode* node, int parent) {
    const int index = int(model->frames.size());
    model->frames.emplace_back();
    model->frames[index].name = node->mName.C_Str();
    model->frames[index].local = FromAssimp(node->mTransformation);
    model->frames[index].parent = parent;
    nodes.push_back(node);
    int previous = -1;
    for (unsigned c = 0; c < node->mNumChildren; ++c) {
      const int child = AddFrame(node->mChildren[c], index);
      if (child < 0) return -1;
      if (previous < 0) {
        model->frames[index].firstChild = child;
      } else {
        model->frames[previous].nextSibling = child;
      }
      previous = child;
    }
    return index;
  }

  // The split meshes of one node, joined back into one container.
  bool AddContainer(const aiNode* node, int frame, unsigned firstMaterial, unsigned endMaterial) {
    XContainer c;
    c.name = node->mName.C_Str();
    c.frame = frame;
    if (endMaterial > firstMaterial) {
      for (unsigned m = firstMaterial; m < endMaterial; ++m) c.materials.push_back(ConvertMaterial(scene->mMaterials[m]));
    } else {
      c.materials.push_back(DefaultMaterial());
    }
    c.mesh.subsets.resize(c.materials.size());
    std::map<std::string, int> boneIndex;
    bool hadNormals = true;
    std::vector<std::vector<std::pair<int, float>>> influences;
    // Meshes ordered by material, so each material's triangles form one run of the index list.
    std::vector<const aiMesh*> meshes;
    for (unsigned i = 0; i < node->mNumMeshes; ++i) meshes.push_back(scene->mMeshes[node->mMeshes[i]]);
    std::stable_sort(meshes.begin(), meshes.end(),
                     [](const aiMesh* a, const aiMesh* b) { return a->mMaterialIndex < b->mMaterialIndex; });
    for (const aiMesh* m : meshes) {
      const uint32_t base = uint32_t(c.mesh.vertices.size());
      if (!m->HasNormals()) hadNormals = false;
      for (unsigned v = 0; v < m->mNumVertices; ++v) {
        platform::MeshVertex out;
        out.position[0] = m->mVertices[v].x;
        out.position[1] = m->mVertices[v].y;
        out.position[2] = m->mVertices[v].z;
        if (m->HasNormals()) {
          out.normal[0] = m->mNormals[v].x;
          out.normal[1] = m->mNormals[v].y;
          out.normal[2] = m->mNormals[v].z;
        }
        if (m->HasTextureCoords(0)) {
          out.uv[0] = m->mTextureCoords[0][v].x;
          out.uv[1] = m->mTextureCoords[0][v].y;
        }
        c.mesh.vertices.push_back(out);
      }
      influences.resize(c.mesh.vertices.size());
      for (unsigned b = 0; b < m->mNumBones; ++b) {
        const aiBone* bone = m->mBones[b];
        auto [it, inserted] = boneIndex.emplace(bone->mName.C_Str(), int(c.bones.size()));
        if (inserted) c.bones.push_back(XBone{bone->mName.C_Str(), FromAssimp(bone->mOffsetMatrix)});
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
          const aiVertexWeight& vw = bone->mWeights[w];
          if (vw.mVertexId >= m->mNumVertices) {
            error = "a skin weight names a vertex past the mesh";
            return false;
          }
          if (vw.mWeight > 0.0f) influences[base + vw.mVertexId].push_back({it->second, vw.mWeight});
        }
      }
      int subset = int(m->mMaterialIndex) - int(firstMaterial);
      if (endMaterial <= firstMaterial) subset = 0;
      if (subset < 0 || subset >= int(c.mesh.subsets.size())) {
        error = "a mesh names a material outside its list";
        return false;
      }
      platform::MeshSubset& s = c.mesh.subsets[subset];
      if (s.indexCount == 0) s.firstIndex = uint32_t(c.mesh.indices.size());
      for (unsigned f = 0; f < m->mNumFaces; ++f) {
        const aiFace& face = m->mFaces[f];
        if (face.mNumIndices != 3) continue;  // points and lines left by the triangulation
        for (int k = 0; k < 3; ++k) c.mesh.indices.push_back(base + face.mIndices[k]);
        s.indexCount += 3;
      }
    }
    // Vertices no bone moves follow the container's own frame, through one more bone named after it.
    int ownBone = -1;
    if (!c.bones.empty()) {
      for (const auto& list : influences) {
        if (list.empty()) {
          ownBone = int(c.bones.size());
          c.bones.push_back(XBone{model->frames[frame].name, platform::Mat4::Identity()});
          break;
        }
      }
    }
    for (size_t v = 0; v < c.mesh.vertices.size(); ++v) {
      auto& list = influences[v];
      std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second > b.second; });
      if (list.size() > 4) list.resize(4);
      float total = 0;
      for (auto& inf : list) total += inf.second;
      platform::MeshVertex& out = c.mesh.vertices[v];
      for (int k = 0; k < 4; ++k) {
        out.boneIndex[k] = k < int(list.size()) ? uint8_t(list[k].first) : 0;
        out.boneWeight[k] = k < int(list.size()) && total > 0 ? list[k].second / total : 0.0f;
      }
      if (list.empty() && ownBone >= 0) {
        out.boneIndex[0] = uint8_t(ownBone < 255 ? ownBone : 255);
        out.boneWeight[0] = 1.0f;
      } else if (list.empty()) {
        out.boneWeight[0] = 1.0f;  // no skin: the container's world matrix places it
      }
    }
    if (!hadNormals) ComputeNormals(c.mesh);
    model->frames[frame].containers.push_back(int(model->containers.size()));
    model->containers.push_back(std::move(c));
    return true;
  }

  bool AddContainers() {
    // Which materials belong to which node: Assimp keeps them in file order, one run per mesh, so a node's
    // list runs from its lowest material to the next node's lowest (materials no face uses included).
    struct Owner {
      const aiNode* node;
      int frame;
      unsigned first;
    };
    std::vector<Owner> owners;
    for (size_t f = 0; f < model->frames.size(); ++f) {
      const aiNode* node = nodes[f];
      if (node->mNumMeshes == 0) continue;
      unsigned first = ~0u;
      for (unsigned i = 0; i < node->mNumMeshes; ++i) first = std::min(first, scene->mMeshes[node->mMeshes[i]]->mMaterialIndex);
      owners.push_back(Owner{node, int(f), first});
    }
    std::stable_sort(owners.begin(), owners.end(), [](const Owner& a, const Owner& b) { return a.first < b.first; });
    for (size_t i = 0; i < owners.size(); ++i) {
      const unsigned first = i == 0 ? 0 : owners[i].first;
      const unsigned end = i + 1 < owners.size() ? owners[i + 1].first : scene->mNumMaterials;
      if (!AddContainer(owners[i].node, owners[i].frame, first, std::max(first, end))) return false;
    }
    // Keep containers in frame order (the drawing order of the hierarchy walk reads them through frames).
    return true;
  }

  void AddAnimations() {
    for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
      const aiAnimation* anim = scene->mAnimations[a];
      XAnimationSet set;
      set.name = anim->mName.C_Str();
      set.ticksPerSecond = anim->mTicksPerSecond > 0 ? anim->mTicksPerSecond : 4800.0;
      double last = 0;
      for (unsigned c = 0; c < anim->mNumChannels; ++c) {
        const aiNodeAnim* ch = anim->mChannels[c];
        XChannel x;
        x.frame = model->FindFrame(ch->mNodeName.C_Str());
        if (x.frame < 0) continue;
        for (unsigned k = 0; k < ch->mNumScalingKeys; ++k) {
          const aiVectorKey& key = ch->mScalingKeys[k];
          x.scale.push_back(XVectorKey{key.mTime, glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
          last = std::max(last, key.mTime);
        }
        for (unsigned k = 0; k < ch->mNumPositionKeys; ++k) {
          const aiVectorKey& key = ch->mPositionKeys[k];
          x.position.push_back(XVectorKey{key.mTime, glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
          last = std::max(last, key.mTime);
        }
        for (unsigned k = 0; k < ch->mNumRotationKeys; ++k) {
          const aiQuatKey& key = ch->mRotationKeys[k];
          // Assimp's quaternion turns column vectors; its matrix is the transpose of the row-vector one,
          // which is exactly how glm's matrices map onto ours.
          x.rotation.push_back(XRotationKey{
              key.mTime, glm::normalize(glm::quat(key.mValue.w, key.mValue.x, key.mValue.y, key.mValue.z))});
          last = std::max(last, key.mTime);
        }
        set.channels.push_back(std::move(x));
      }
      set.lengthTicks = last;
      model->sets.push_back(std::move(set));
    }
  }
};

bool Import(const std::vector<uint8_t>& bytes, XModel& out, std::string& error) {
  if (!CheckXFile(bytes, error)) return false;
  Assimp::Importer importer;
  // Left-handed output gives back the file's own positions, normals, UVs, winding and matrices.
  const unsigned flags = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                         aiProcess_LimitBoneWeights;
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), flags, "x");
  if (!scene || !scene->mRootNode) {
    error = importer.GetErrorString();
    return false;
  }
  out = XModel{};
  Builder b;
  b.scene = scene;
  b.model = &out;
  if (b.AddFrame(scene->mRootNode, -1) < 0 || !b.AddContainers()) {
    error = b.error.empty() ? "malformed model" : b.error;
    return false;
  }
  b.AddAnimations();
  return true;
}

}  // namespace

bool LoadXModelFromMemory(const std::vector<uint8_t>& bytes, XModel& out, std::string& error) {
  return Import(bytes, out, error);
}

bool LoadXModel(const std::string& path, XModel& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    error = "cannot read " + path;
    return false;
  }
  return Import(bytes, out, error);
}

}  // namespace gfx
