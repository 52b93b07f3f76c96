// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/png_codec.h"
#include "engine/gfx/texture.h"

namespace tessera {

// The cells of a picture in the order they were painted, as indices x + y * width. The order
// travels inside the progress PNG as a private chunk, so that the one atomic save writes the
// colour layer and its order together.
class PaintOrder {
 public:
  // The chunk's type: private, ancillary, safe to copy; other PNG readers skip it.
  static constexpr std::array<char, 4> kChunkType{'t', 's', 'O', 'r'};
  // The first byte of the chunk's data: the encoding's version.
  static constexpr uint8_t kVersion = 1;

  void add(int32_t cell) { cells_.push_back(cell); }
  void clear() { cells_.clear(); }
  const std::vector<int32_t>& cells() const { return cells_; }

  // The chunk for this order, or nothing when it would not fit in a PNG chunk (the save then
  // goes without it and a replay falls back to scan order).
  std::optional<engine::PngChunk> chunk() const;

  // The order to replay `colorLayer` of `picture` (the same size) in: the order of `chunks`'
  // paint-order chunk, checked against the layer, with painted cells it does not list
  // appended in scan order. A cell counts as painted when it is numbered in the picture and
  // its layer alpha is above one half. Without a chunk, or with one that cannot be decoded,
  // every painted cell in scan order. A listed cell that is not painted, or listed again, is
  // dropped.
  static PaintOrder forLayer(const engine::Texture& colorLayer, const engine::Texture& picture,
                             std::span<const engine::PngChunk> chunks);
  // This order checked against `colorLayer` the same way: what a replay of it shows.
  std::vector<int32_t> checkedAgainst(const engine::Texture& colorLayer,
                                      const engine::Texture& picture) const;

 private:
  std::vector<int32_t> cells_;
};

// The chunk data for `cells`: the version byte, the count, then each index as the difference
// from the one before (the first from zero), zigzag-mapped and written as a LEB128 varint.
std::vector<uint8_t> encodePaintOrder(std::span<const int32_t> cells);
// The cells of chunk data, each below `cellCount`; nothing when the data is not exactly one
// such encoding (wrong version, truncated, trailing bytes, a count that does not match, an
// index out of range).
std::optional<std::vector<int32_t>> decodePaintOrder(std::span<const uint8_t> data,
                                                     int64_t cellCount);

}  // namespace tessera
