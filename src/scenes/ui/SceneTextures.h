// The sprite sheets a scene loads when it starts and releases when it ends, kept as one list: Load takes the
// files with their sizes, colour keys and the records they fill, and the destructor releases those records
// in the order they were loaded. A scene declares its CSceneTextures after the records it fills.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gfx/TextureLoader.h"

class CSprite;

// One sheet: the file, the size it is loaded at, the record it fills and its colour key.
struct SheetToLoad {
  const char* file;
  int width, height;
  TextureRecord* record;
  uint32_t colourKey = 0xFF00FF00u;  // opaque green is transparent
};

class CSceneTextures {
 public:
  CSceneTextures() = default;
  ~CSceneTextures();
  CSceneTextures(const CSceneTextures&) = delete;
  CSceneTextures& operator=(const CSceneTextures&) = delete;

  // Loads the sheets in order through `sprite`; each record is released with the others at the end.
  void Load(CSprite& sprite, std::initializer_list<SheetToLoad> sheets);

 private:
  std::vector<TextureRecord*> records_;
};
