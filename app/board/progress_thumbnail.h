#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/services/storage.h"

namespace tessera {

// Where the list picture of one picture comes from.
struct ListPictureSources {
  std::string progress;                        // its progress file and thumbnail, as storage paths
  std::string thumbnail;                       // (read only when they exist)
  std::function<std::vector<uint8_t>()> grey;  // its greyscale picture, PNG bytes
  std::function<std::vector<uint8_t>()> colour;  // its colour image, asked for only to rebuild
};

// The texture the picture list shows for one picture:
// - its thumbnail, when that is readable (a PNG, 32-bit with alpha, of the greyscale picture's
//   size) and not older than the progress file;
// - when the thumbnail is behind good progress (older, missing or unreadable), the combined
//   picture made again from the progress and the greyscale picture, as the board makes it on
//   leaving; it is written back as the thumbnail (an unreadable one is set aside first, never
//   written over) and shown even when it cannot be written;
// - else the greyscale picture; null when even that cannot be read.
std::shared_ptr<engine::Texture> listPictureTexture(engine::Storage& storage,
                                                    const ListPictureSources& sources);

}  // namespace tessera
