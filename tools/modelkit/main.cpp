// The model part of the stand-in DATA: writes every model of DATA/XFile and the interior and prop textures.
//   tembrow_modelkit --out DIR     writes DIR/DATA/XFile/...
//   tembrow_modelkit --list        prints the file names
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Models.h"
#include "Textures.h"

// Builds every model and texture in memory, then either prints their names or writes them below
// the output directory. Bad arguments return 2, and the first file that cannot be written ends the
// run with 1, leaving earlier files in place.
int main(int argc, char** argv) {
  std::string out;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    // When --out is the last argument it has no value and falls through to the usage message.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else {
      std::fprintf(stderr, "usage: tembrow_modelkit --out DIR | --list\n");
      return 2;
    }
  }
  if (out.empty() && !list) {
    std::fprintf(stderr, "usage: tembrow_modelkit --out DIR | --list\n");
    return 2;
  }
  std::vector<modelkit::ModelFile> models = modelkit::RoomModels();
  for (modelkit::ModelFile& f : modelkit::FigureModels()) models.push_back(std::move(f));
  std::vector<modelkit::TextureFile> textures = modelkit::AllTextures();
  // Textures that come with a model join the common list, so both modes below cover them.
  for (const auto& m : models) textures.insert(textures.end(), m.textures.begin(), m.textures.end());
  // Listing wins if both options are given; nothing is written then.
  if (list) {
    for (const auto& m : models) std::printf("DATA/XFile/%s\n", m.name.c_str());
    for (const auto& t : textures) std::printf("DATA/XFile/%s\n", t.name.c_str());
    return 0;
  }
  const std::filesystem::path dir = std::filesystem::path(out) / "DATA" / "XFile";
  std::error_code ec;
  // The error code is not examined; a directory that could not be made shows up as a failed file
  // write below.
  std::filesystem::create_directories(dir, ec);
  for (const auto& m : models) {
    std::ofstream file(dir / m.name, std::ios::binary | std::ios::trunc);
    file << m.text;
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", (dir / m.name).c_str());
      return 1;
    }
  }
  for (const auto& t : textures) {
    if (!modelkit::WritePng((dir / t.name).string(), t.image)) {
      std::fprintf(stderr, "cannot write %s\n", (dir / t.name).c_str());
      return 1;
    }
  }
  std::printf("modelkit: %zu models, %zu textures\n", models.size(), textures.size());
  return 0;
}
