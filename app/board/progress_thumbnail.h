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
// - with good progress (readProgress), the combined picture of the progress and the greyscale
//   picture, as the board makes it on leaving. When the thumbnail on disk is not that picture
//   (older than its progress, missing, of another picture, or unreadable: not a PNG, without
//   alpha, not the picture's size) it is made again and written back: an unreadable one is set
//   aside first, never written over. It is shown even when it cannot be written.
// - without, the thumbnail when it is readable, else the greyscale picture; null when even that
//   cannot be read. Nothing is written.
std::shared_ptr<engine::Texture> listPictureTexture(engine::Storage& storage,
                                                    const ListPictureSources& sources);

}  // namespace tessera
