// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/png_codec.h"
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

// The private chunk of a thumbnail that keeps its picture's painted share, 0..100, in decimal.
inline constexpr std::array<char, 4> kPercentChunkType{'t', 's', 'P', 'c'};
engine::PngChunk percentChunk(int percent);
// The share a thumbnail's chunks keep; -1 when none is there or it is not a share.
int percentOf(std::span<const engine::PngChunk> chunks);
// The painted share of the numbered cells of `colour` in `layer` (its progress), 0..100,
// rounded down so that only a finished picture says 100.
int progressPercent(const engine::Texture& layer, const engine::Texture& colour);

// The texture the picture list shows for one picture:
// - with good progress (readProgress), the combined picture of the progress and the greyscale
//   picture, as the board makes it on leaving. When the thumbnail on disk is not that picture
//   (older than its progress, missing, of another picture, or unreadable: not a PNG, without
//   alpha, not the picture's size) it is made again and written back: an unreadable one is set
//   aside first, never written over. It is shown even when it cannot be written. The thumbnail
//   keeps the painted share in a chunk (kPercentChunkType), written in the same file; one
//   without it or with another share is made again likewise.
// - without, the thumbnail when it is readable, else the greyscale picture; null when even that
//   cannot be read. Nothing is written.
// `percent`, when given, receives the painted share, or -1 without good progress.
std::shared_ptr<engine::Texture> listPictureTexture(engine::Storage& storage,
                                                    const ListPictureSources& sources,
                                                    int* percent = nullptr);

}  // namespace tessera
