// Reads DirectX .x model files (text, binary and MSZIP-compressed) through Assimp into an XModel, keeping the
// file's own left-handed data: positions, winding, UVs and matrices exactly as written, materials in file
// order, animation sets in file order. Normals are computed (clockwise faces, area weighted) where the file
// has none. Every count in the file is checked before the import, so a file that claims more vertices, faces,
// keys or weights than it holds, or whose weights point past its vertices, is refused before anything is
// sized by it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/XModel.h"

namespace gfx {

bool LoadXModel(const std::string& path, XModel& out, std::string& error);
bool LoadXModelFromMemory(const std::vector<uint8_t>& bytes, XModel& out, std::string& error);

// The check made before the import: a dry run of the importer's own reading (text, binary, and compressed
// files unpacked first). False, with the reason in error, when a count (vertices, faces, indices of a face,
// normals, texture coordinates, colours, material indices, animation keys, skin weights) is larger than what
// is left of the file can hold, a face, normal or skin weight names an item past its list, a face has no index,
// a mesh holds two material lists or one giving faces materials without holding any, blocks nest more than 128
// deep, a compressed file would unpack to more than 64 MB, or the file cannot be read (an unknown format, a
// truncated block, a token where the importer wants another).
bool CheckXFile(const std::vector<uint8_t>& bytes, std::string& error);

// Row-vector matrix of a local transform: scale, then rotate, then translate.
platform::Mat4 ComposeSrt(const glm::vec3& scale, const glm::quat& rotation, const glm::vec3& translation);

}  // namespace gfx
