// Every model file of DATA/XFile the game opens: the room shells, window, background, shelves, door,
// exterior, light, floor cursors, box, duster, shadow, and the figures (shopkeeper walking and seated, the
// assistant, ten named customers, six town people). Sizes are in model units: the game draws every model
// at scale 10, so one model unit is ten world units.
#pragma once

#include <string>
#include <vector>

#include "Textures.h"

namespace modelkit {

struct ModelFile {
  std::string name;  // file name under DATA/XFile/
  std::string text;
  std::vector<TextureFile> textures;  // written next to it (the figures' colour palettes)
};

std::vector<ModelFile> RoomModels();
std::vector<ModelFile> FigureModels();

}  // namespace modelkit
