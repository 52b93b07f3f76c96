// SPDX-License-Identifier: Apache-2.0
// Writes assets/List/{c}/index beside the catalogue pictures: each picture's width, height and
// palette size, for the picture list's captions. It reads the colour pictures that generate.py
// wrote and changes none of them; run it after generate.py.
//
// Usage: picture_index ASSETS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/catalogue/global_values.h"
#include "app/catalogue/picture_facts.h"
#include "engine/gfx/png_codec.h"

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_index ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path list = std::filesystem::path(argv[1]) / "List";
  for (std::size_t c = 0; c < tessera::GlobalValues::totalModels.size(); ++c) {
    const std::filesystem::path folder = list / std::to_string(c);
    std::vector<tessera::PictureFacts> facts;
    for (int i = 0; i < tessera::GlobalValues::totalModels[c]; ++i) {
      const auto path = folder / "Color" / (std::to_string(i) + ".png");
      engine::Texture colour;
      if (!engine::decode_png(readFile(path), colour).ok()) {
        std::fprintf(stderr, "picture_index: %s is not a readable PNG\n", path.c_str());
        return 1;
      }
      facts.push_back(tessera::factsOf(colour));
    }
    const std::string text = tessera::indexText(facts);
    const auto target = folder / "index";
    const auto temporary = folder / "index.tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out.flush()) {
        std::fprintf(stderr, "picture_index: cannot write %s\n", temporary.c_str());
        return 1;
      }
    }
    std::filesystem::rename(temporary, target);
  }
  return 0;
}
