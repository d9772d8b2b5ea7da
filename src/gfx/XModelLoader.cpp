#include "gfx/XModelLoader.h"

#include <stb_image.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

#include "gfx/Math.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelAhead.h"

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

// ---- The check before the import -------------------------------------------------------------------------
namespace {

uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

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
    const int got =
        stbi_zlib_decode_noheader_buffer(reinterpret_cast<char*>(block.data()), int(block.size()),
                                         reinterpret_cast<const char*>(stream.data()), int(stream.size()));
    if (got < int(previous.size())) return false;
    previous.assign(block.begin() + previous.size(), block.begin() + got);
    out.insert(out.end(), previous.begin(), previous.end());
    i += packedSize;
  }
  return true;
}

// Frames nest through recursion in the importer and in the model's frame walk.
constexpr int kMaxNesting = 128;
// The importer keeps at most this many sets of texture coordinates and of vertex colours per mesh.
constexpr int kMaxSets = 8;

// A dry run of the importer's own reading of an X file: the same tokens, numbers and blocks in the same order
// (unknown blocks skipped as it skips them, separators where it demands them), so every count is seen with
// the value the importer will size an array by, at the place it reads it. A count must fit in what is left
// of the file (a number takes at least two characters of text, or four bytes of a binary file) before
// anything is read by it, and the numbers it counts must all be there: the importer itself reads zeros past
// the end of a binary file and sizes its arrays before reading them. Past the counts, the run refuses what
// the importer would accept and then mishandle: face, normal and weight indices past their lists, faces with
// no index, a second material list or one with indices but no material, one material index for no face.
class XDryRun {
 public:
  XDryRun(const uint8_t* p, size_t n, bool binary, unsigned floatSize)
      : p_(p), end_(p + n), binary_(binary), floatSize_(floatSize) {}

  bool Run(std::string& error) {
    if (!binary_) UntilEndOfLine();  // the rest of the header line
    File();
    error = error_;
    return error_.empty();
  }

 private:
  struct MeshCounts {
    uint32_t vertices = 0, faces = 0;
    int textureSets = 0, colourSets = 0, materialLists = 0;
  };

  bool Ok() const { return error_.empty(); }
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    p_ = end_;
  }
  size_t Left() const { return size_t(end_ - p_); }
  // `count` items of `numbers` numbers each fit in what is left of the file.
  bool Fits(uint32_t count, unsigned numbers, const char* what) {
    const uint64_t least = uint64_t(count) * numbers * (binary_ ? 4 : 2);
    if (least <= Left()) return true;
    Fail(std::string(what) + " than the file holds");
    return false;
  }

  // ---- Reading as the importer reads
  static bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool IsDigit(const uint8_t* q, const uint8_t* end) { return q < end && *q >= '0' && *q <= '9'; }
  bool At(char c) const { return p_ < end_ && *p_ == c; }
  bool StartsWith(const char* s, bool anyCase = false) const {
    const size_t n = std::strlen(s);
    if (Left() < n) return false;
    for (size_t k = 0; k < n; ++k) {
      const char c = char(p_[k]);
      if (anyCase ? std::tolower(uint8_t(c)) != s[k] : c != s[k]) return false;
    }
    return true;
  }

  void UntilEndOfLine() {
    while (p_ < end_) {
      const uint8_t c = *p_++;
      if (c == '\n' || c == '\r') return;
    }
  }
  void SkipSpace() {
    if (binary_) return;
    for (;;) {
      while (p_ < end_ && IsSpace(*p_)) ++p_;
      if (p_ >= end_) return;
      if (*p_ == '#' || (*p_ == '/' && p_ + 1 < end_ && p_[1] == '/')) {
        UntilEndOfLine();
      } else {
        return;
      }
    }
  }
  uint16_t Word() {
    const uint16_t w = Read16(p_);
    p_ += 2;
    return w;
  }
  uint32_t Dword() {
    const uint32_t d = Read32(p_);
    p_ += 4;
    return d;
  }
  // Moves on by `n` bytes of a binary token; the importer would step past the end of the file.
  bool Step(uint64_t n) {
    if (n > Left()) {
      Fail("a binary token runs past the end of the file");
      return false;
    }
    p_ += n;
    return true;
  }

  // The next token: a name, a brace or a separator; an empty string at the end of the file (and, in a binary
  // file, for a token the importer does not know).
  std::string Token() {
    std::string s;
    if (!binary_) {
      SkipSpace();
      while (p_ < end_ && !IsSpace(*p_)) {
        const char c = char(*p_);
        if (c == ';' || c == ',' || c == '{' || c == '}') {
          if (s.empty()) s.push_back(char(*p_++));
          break;
        }
        s.push_back(char(*p_++));
      }
      return s;
    }
    if (Left() < 2) return s;
    const uint16_t kind = Word();
    switch (kind) {
      case 1:    // name
      case 2: {  // string, then a terminator word
        if (Left() < 4) break;
        const uint32_t len = Dword();
        if ((len == 0 && kind == 1) || uint64_t(len) + (kind == 2 ? 2 : 0) > Left()) break;
        s.assign(reinterpret_cast<const char*>(p_), len);
        p_ += len + (kind == 2 ? 2 : 0);
        emptyString_ = kind == 2 && len == 0;  // an empty texture name; to a block loop, the end of the file
        return s;
      }
      case 3:
        if (Step(4)) return "<integer>";
        return s;
      case 5:
        if (Step(16)) return "<guid>";
        return s;
      case 6:
      case 7:
        if (Left() < 4) break;
        if (Step(uint64_t(Dword()) * (kind == 6 ? 4 : floatSize_)))
          return kind == 6 ? "<int_list>" : "<flt_list>";
        return s;
      case 0x0a:
        return "{";
      case 0x0b:
        return "}";
      case 0x13:
        return ",";
      case 0x14:
        return ";";
      case 0x1f:
        return "template";
      default:
        if (kind >= 0x0c && kind <= 0x14) return "<punctuation>";
        if (kind >= 0x28 && kind <= 0x34) return "<type>";
        break;
    }
    // The importer would take an empty name, an unknown token or a length past the end for the end of the
    // file (or read past it).
    Fail("a malformed binary token");
    return s;
  }

  void Separator() {  // a ',' or ';' the importer demands after a number of a text file
    if (binary_) return;
    const std::string t = Token();
    if (t != "," && t != ";") Fail("a separator was expected");
  }
  void Semicolon() {
    if (!binary_ && Token() != ";") Fail("a semicolon was expected");
  }
  void MaybeSeparator() {  // one the importer takes when it is there
    if (binary_) return;
    SkipSpace();
    if (At(';') || At(',')) ++p_;
  }
  void ClosingBrace() {
    if (Token() != "}") Fail("a closing brace was expected");
  }
  // The next member of a block (a block name, a brace, a separator): false at the block's closing brace, and
  // at the end of the file (a failure) or after a failure.
  bool NextMember(std::string& t, const char* block) {
    if (!Ok()) return false;
    t = Token();
    if (t.empty()) Fail(std::string("the file ends inside ") + block);
    return Ok() && t != "}";
  }
  // The optional name and the opening brace of a block.
  void Head() {
    const std::string t = Token();
    if (t != "{" && Token() != "{") Fail("an opening brace was expected");
  }
  void String() {
    if (binary_) {
      emptyString_ = false;
      if (Token().empty() && !emptyString_) Fail("a string was expected");
      return;
    }
    SkipSpace();
    if (!At('"')) return Fail("a quoted string was expected");
    ++p_;
    while (p_ < end_ && *p_ != '"') ++p_;
    if (Left() < 2 || p_[1] != ';') return Fail("a string does not end in a quote and a semicolon");
    p_ += 2;
  }

  // A whole number with the value the importer gives it (32 bits, wrapping; a minus sign negates).
  uint32_t Int() {
    if (binary_) {
      if (numbersLeft_ == 0 && Left() >= 2) {
        const uint16_t kind = Word();
        numbersLeft_ = kind == 6 && Left() >= 4 ? Dword() : 1;
      }
      --numbersLeft_;
      if (Left() < 4) {
        Fail("the file ends inside a number");
        return 0;
      }
      return Dword();
    }
    SkipSpace();
    const bool negative = At('-');
    if (negative) ++p_;
    if (!IsDigit(p_, end_)) {
      Fail("a whole number was expected");
      return 0;
    }
    uint32_t n = 0;
    while (IsDigit(p_, end_)) n = n * 10u + uint32_t(*p_++ - '0');
    Separator();
    return negative ? 0u - n : n;
  }
  // A number read as the importer reads a real one (its fast reader: sign, "nan", "inf", digits, a decimal
  // point or comma, an exponent), then its separator.
  void Float() {
    if (binary_) {
      if (numbersLeft_ == 0 && Left() >= 2) {
        const uint16_t kind = Word();
        numbersLeft_ = kind == 7 && Left() >= 4 ? Dword() : 1;
      }
      --numbersLeft_;
      if (Left() < floatSize_) return Fail("the file ends inside a number");
      p_ += floatSize_;
      return;
    }
    SkipSpace();
    if (StartsWith("-1.#IND00") || StartsWith("1.#IND00")) {
      if (Left() < 9) return Fail("the file ends inside a number");
      p_ += 9;
      return Separator();
    }
    if (StartsWith("1.#QNAN0")) {
      p_ += 8;
      return Separator();
    }
    if (At('-') || At('+')) ++p_;
    if (StartsWith("nan", true)) {
      p_ += 3;
      return Separator();
    }
    if (StartsWith("inf", true)) {
      p_ += 3;
      if (StartsWith("inity", true)) p_ += 5;
      return Separator();
    }
    const bool point = At('.') || At(',');
    if (!IsDigit(p_, end_) && !(point && IsDigit(p_ + 1, end_))) return Fail("a number was expected");
    while (IsDigit(p_, end_)) ++p_;
    if ((At('.') || At(',')) && IsDigit(p_ + 1, end_)) {
      ++p_;
      while (IsDigit(p_, end_)) ++p_;
    } else if (At('.')) {
      ++p_;  // "1." reads as 1
    }
    if (At('e') || At('E')) {
      ++p_;
      if (At('-') || At('+')) ++p_;
      if (!IsDigit(p_, end_)) return Fail("a number was expected");
      while (IsDigit(p_, end_)) ++p_;
    }
    Separator();
  }
  void Floats(int n) {
    for (int k = 0; k < n && Ok(); ++k) Float();
  }
  void Vector(int n) {  // two, three or four numbers, then a separator if there is one
    Floats(n);
    MaybeSeparator();
  }

  // ---- The blocks, as the importer walks them
  void File() {
    while (Ok()) {
      const std::string t = Token();
      if (t.empty()) break;
      if (t == "template") {
        Head();
        Token();  // the GUID
        for (std::string s = Token(); Ok() && s != "}"; s = Token()) {
          if (s.empty()) Fail("the file ends inside a template");
        }
      } else if (t == "Frame") {
        Frame(1);
      } else if (t == "Mesh") {
        Mesh();
      } else if (t == "AnimTicksPerSecond") {
        Head();
        Int();
        ClosingBrace();
      } else if (t == "AnimationSet") {
        AnimationSet();
      } else if (t == "Material") {
        Material();
      } else if (t != "}") {
        Unknown();
      }
    }
  }

  // A block the importer does not read: everything up to the next opening brace, then to its closing one.
  void Unknown() {
    for (std::string t = Token(); Ok() && t != "{"; t = Token()) {
      if (t.empty()) return Fail("the file ends inside a block");
    }
    for (int depth = 1; Ok() && depth > 0;) {
      const std::string t = Token();
      if (t.empty()) return Fail("the file ends inside a block");
      if (t == "{") ++depth;
      if (t == "}") --depth;
    }
  }

  void Frame(int depth) {
    if (depth > kMaxNesting) return Fail("blocks nested too deeply");
    Head();
    for (std::string t; NextMember(t, "a frame");) {
      if (t == "Frame") {
        Frame(depth + 1);
      } else if (t == "FrameTransformMatrix") {
        Head();
        Floats(16);
        Semicolon();
        ClosingBrace();
      } else if (t == "Mesh") {
        Mesh();
      } else {
        Unknown();
      }
    }
  }

  // Face lists: a count, then per face an index count and indices, each naming one of `items`.
  uint32_t Faces(uint32_t faces, uint32_t items, bool empty, const char* what) {
    if (!Fits(faces, empty ? 1 : 2, (std::string(what) + " count more faces").c_str())) return 0;
    for (uint32_t f = 0; f < faces && Ok(); ++f) {
      const uint32_t indices = Int();
      if (indices == 0 && !empty) Fail(std::string(what) + " hold a face without an index");
      if (!Fits(indices, 1, (std::string(what) + " count more indices of a face").c_str())) return 0;
      for (uint32_t k = 0; k < indices && Ok(); ++k) {
        if (Int() >= items && Ok()) Fail(std::string(what) + " hold a face index past their list");
      }
      MaybeSeparator();
    }
    return faces;
  }

  void Mesh() {
    Head();
    MeshCounts m;
    m.vertices = Int();
    if (!Fits(m.vertices, 3, "a Mesh counts more vertices")) return;
    for (uint32_t v = 0; v < m.vertices && Ok(); ++v) Vector(3);
    m.faces = Int();
    Faces(m.faces, m.vertices, false, "a Mesh's faces");
    for (std::string t; NextMember(t, "a Mesh");) {
      if (t == "MeshNormals") {
        Head();
        const uint32_t normals = Int();
        if (!Fits(normals, 3, "MeshNormals count more normals")) return;
        for (uint32_t v = 0; v < normals && Ok(); ++v) Vector(3);
        // The importer takes no other face count; a face with fewer normal indices keeps its other normals.
        const uint32_t faces = Int();
        if (Ok() && faces != m.faces) return Fail("MeshNormals count other faces than their Mesh");
        Faces(faces, normals, true, "MeshNormals");
        ClosingBrace();
      } else if (t == "MeshTextureCoords" || t == "MeshVertexColors") {
        const bool colours = t == "MeshVertexColors";
        if (++(colours ? m.colourSets : m.textureSets) > kMaxSets) return Fail("a Mesh holds too many " + t);
        Head();
        const uint32_t n = Int();
        if (Ok() && n != m.vertices) return Fail(t + " count other vertices than their Mesh");
        for (uint32_t v = 0; v < n && Ok(); ++v) {
          if (colours) {
            if (Int() >= m.vertices && Ok()) return Fail("a vertex colour names a vertex past its Mesh");
            Vector(4);
            MaybeSeparator();
          } else {
            Vector(2);
          }
        }
        ClosingBrace();
      } else if (t == "MeshMaterialList") {
        MaterialList(m);
      } else if (t == "XSkinMeshHeader") {
        Head();
        Int();
        Int();
        Int();
        ClosingBrace();
      } else if (t == "SkinWeights") {
        Head();
        String();
        const uint32_t weights = Int();
        if (!Fits(weights, 2, "SkinWeights count more weights")) return;
        for (uint32_t w = 0; w < weights && Ok(); ++w) {
          if (Int() >= m.vertices && Ok()) return Fail("skin weights name a vertex past the mesh");
        }
        for (uint32_t w = 0; w < weights && Ok(); ++w) Float();
        Floats(16);
        Semicolon();
        ClosingBrace();
      } else {
        Unknown();  // VertexDuplicationIndices and DeclData among them
      }
    }
  }

  void MaterialList(MeshCounts& m) {
    Head();
    Int();  // the number of materials, which the importer does not use
    const uint32_t indices = Int();
    if (!Ok()) return;
    if (indices != m.faces && indices != 1)
      return Fail("a MeshMaterialList counts other faces than its Mesh");
    if (m.faces == 0 && indices == 1)
      return Fail("a MeshMaterialList names a material for a face its Mesh lacks");
    if (++m.materialLists > 1) return Fail("a Mesh holds more than one MeshMaterialList");
    if (!Fits(indices, 1, "a MeshMaterialList counts more material indices")) return;
    for (uint32_t k = 0; k < indices && Ok(); ++k) Int();
    if (!binary_ && At(';')) ++p_;
    int materials = 0;
    for (std::string t; NextMember(t, "a MeshMaterialList");) {
      if (t == "{") {  // a material named by reference
        Token();
        ClosingBrace();
        ++materials;
      } else if (t == "Material") {
        Material();
        ++materials;
      } else if (t != ";") {
        Unknown();
      }
    }
    if (Ok() && indices > 0 && materials == 0)
      Fail("a MeshMaterialList gives faces materials but holds none");
  }

  void Material() {
    Head();
    Vector(4);
    Float();
    Vector(3);
    Vector(3);
    for (std::string t; NextMember(t, "a Material");) {
      if (t == "TextureFilename" || t == "TextureFileName" || t == "NormalmapFilename" ||
          t == "NormalmapFileName") {
        Head();
        String();
        ClosingBrace();
      } else {
        Unknown();
      }
    }
  }

  void AnimationSet() {
    Head();
    for (std::string t; NextMember(t, "an AnimationSet");) {
      if (t == "Animation") {
        Animation();
      } else {
        Unknown();
      }
    }
  }

  void Animation() {
    Head();
    for (std::string t; NextMember(t, "an Animation");) {
      if (t == "AnimationKey") {
        AnimationKey();
      } else if (t == "{") {  // the frame it moves, by name
        Token();
        ClosingBrace();
      } else {
        Unknown();  // AnimationOptions among them
      }
    }
  }

  void AnimationKey() {
    Head();
    const uint32_t type = Int();
    const uint32_t keys = Int();
    if (!Ok()) return;
    const unsigned values = type == 0 ? 4 : type <= 2 ? 3 : type <= 4 ? 16 : 0;
    if (keys > 0 && values == 0) return Fail("an AnimationKey of an unknown type");
    if (!Fits(keys, 2 + values, "an AnimationKey counts more keys")) return;
    for (uint32_t k = 0; k < keys && Ok(); ++k) {
      Int();  // the time
      if (Int() != values && Ok()) return Fail("an AnimationKey's key holds the wrong count of numbers");
      if (values == 3) {
        Vector(3);
      } else {
        Floats(int(values));
        Semicolon();
      }
      Separator();
    }
    ClosingBrace();
  }

  const uint8_t* p_;
  const uint8_t* end_;
  bool binary_;
  unsigned floatSize_;
  uint32_t numbersLeft_ = 0;  // of the binary number list being read
  bool emptyString_ = false;  // the last binary token was a string of no characters
  std::string error_;
};

// The file as the importer will be given it: a compressed one unpacked (with the header of its plain
// format), so the importer reads exactly the bytes the dry run read.
bool PrepareXFile(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& plain, std::string& error) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "xof ", 4) != 0) {
    error = "not an X file";
    return false;
  }
  const std::string format(reinterpret_cast<const char*>(bytes.data()) + 8, 4);
  const std::string bits(reinterpret_cast<const char*>(bytes.data()) + 12, 4);
  if (bits != "0032" && bits != "0064") {
    error = "an X file of an unknown number size";
    return false;
  }
  const bool compressed = format == "tzip" || format == "bzip";
  if (!compressed && format != "txt " && format != "bin ") {
    error = "unknown X file format";
    return false;
  }
  const bool binary = format == "bin " || format == "bzip";
  if (!compressed) {
    plain = bytes;
  } else {
    std::vector<uint8_t> unpacked;
    if (!Decompress(bytes.data() + 16, bytes.size() - 16, unpacked)) {
      error = "malformed compressed X file";
      return false;
    }
    plain.assign(bytes.begin(), bytes.begin() + 16);
    std::memcpy(plain.data() + 8, binary ? "bin " : "txt ", 4);
    if (!binary) plain.push_back('\n');  // the importer skips the rest of a text header line
    plain.insert(plain.end(), unpacked.begin(), unpacked.end());
  }
  XDryRun run(plain.data() + 16, plain.size() - 16, binary, bits == "0064" ? 8 : 4);
  return run.Run(error);
}

}  // namespace

bool CheckXFile(const std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<uint8_t> plain;
  return PrepareXFile(bytes, plain, error);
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

bool Import(const std::vector<uint8_t>& file, XModel& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!PrepareXFile(file, bytes, error)) return false;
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
  bool ok = false;
  if (XModelAhead::Instance().Take(path, bytes, ok, out, error)) return ok;  // parsed ahead from these bytes
  return Import(bytes, out, error);
}

}  // namespace gfx
