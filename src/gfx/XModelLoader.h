// Reads DirectX .x model files (text, binary and MSZIP-compressed) through Assimp into an XModel, keeping the
// file's own left-handed data: positions, winding, UVs and matrices exactly as written, materials in file
// order, animation sets in file order. Normals are computed (clockwise faces, area weighted) where the file
// has none. Skin weights are checked before the import, so a file whose weights point past its vertices is
// refused instead of crashing the importer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/XModel.h"

namespace gfx {

bool LoadXModel(const std::string& path, XModel& out, std::string& error);
bool LoadXModelFromMemory(const std::vector<uint8_t>& bytes, XModel& out, std::string& error);

// False when a SkinWeights block names a vertex past its mesh's vertex count, or the file cannot be
// scanned (an unknown format, a truncated block). Files without skin pass.
bool CheckXSkinWeights(const std::vector<uint8_t>& bytes, std::string& error);

// Row-vector matrix of a local transform: scale, then rotate, then translate.
platform::Mat4 ComposeSrt(const glm::vec3& scale, const glm::quat& rotation, const glm::vec3& translation);

}  // namespace gfx
