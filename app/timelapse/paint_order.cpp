// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/paint_order.h"

#include <limits>

#include "app/board/board_colors.h"

namespace tessera {
namespace {

// Packs a list of cell indices into compact bytes and back, and reconciles such a list with the
// layer it belongs to. Encoding writes differences through zigzag and putVarint; decoding reverses
// this and refuses the whole list at the first fault. forLayer decodes the chunk and hands the
// result to replayable, which drops stale or repeated cells and appends the painted ones that were
// not listed. checkedAgainst runs the same pass over the cells held in memory.
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    // The cast keeps the low eight bits and the top one marks that more follow: 300 is written as
    // 0xAC, 0x02.
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Reads one varint of at most ten bytes at `at`; nothing when the data ends first or the
// value does not fit 64 bits.
std::optional<uint64_t> getVarint(std::span<const uint8_t> data, size_t& at) {
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= data.size()) return std::nullopt;
    const uint8_t b = data[at++];
    // At shift 63 one bit of room is left in v, so higher payload bits would be lost without
    // notice. A tenth byte that asks for an eleventh ends the loop instead.
    if (shift == 63 && (b & 0x7e) != 0) return std::nullopt;
    v |= uint64_t{b & 0x7fu} << shift;
    if ((b & 0x80) == 0) return v;
  }
  return std::nullopt;
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so that a short step backwards stays a short varint. Cast
// directly, -1 would take ten bytes.
uint64_t zigzag(int64_t d) {
  return (static_cast<uint64_t>(d) << 1) ^ static_cast<uint64_t>(d >> 63);
}
int64_t unzigzag(uint64_t u) {
  // The low bit is the sign: negated, it gives a mask of zeros or ones, so 3 becomes 1 ^ -1 = -2.
  return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

// Needs k inside the layer and two textures of one size; replayable checks both before it calls.
bool painted(const engine::Texture& layer, const engine::Texture& picture, int32_t k) {
  const int w = layer.width(), x = k % w, y = k / w;
  return picture.get_pixel(x, y).a >= kNumberedAlpha && layer.get_pixel(x, y).a > 0.5f;
}

}  // namespace

std::vector<uint8_t> encodePaintOrder(std::span<const int32_t> cells) {
  std::vector<uint8_t> out{PaintOrder::kVersion};
  putVarint(out, cells.size());
  int64_t previous = 0;
  for (const int32_t k : cells) {
    // Widened to 64 bits, the difference of two indices cannot overflow. Cells 5, 6, 4 give the
    // steps 5, 1, -2 and the bytes 1, 3, 10, 2, 3.
    putVarint(out, zigzag(int64_t{k} - previous));
    previous = k;
  }
  return out;
}

std::optional<std::vector<int32_t>> decodePaintOrder(std::span<const uint8_t> data,
                                                     int64_t cellCount) {
  if (data.empty() || data[0] != PaintOrder::kVersion) return std::nullopt;
  size_t at = 1;
  const auto count = getVarint(data, at);
  // Every entry takes at least one byte: a larger count cannot be true and is not trusted
  // with memory.
  if (!count || *count > data.size() - at) return std::nullopt;
  std::vector<int32_t> cells;
  cells.reserve(static_cast<size_t>(*count));
  int64_t previous = 0;
  for (uint64_t i = 0; i < *count; ++i) {
    const auto delta = getVarint(data, at);
    if (!delta) return std::nullopt;
    const int64_t d = unzigzag(*delta);
    // A decoded step can be any 64-bit number, so it is bounded before the addition, which could
    // overflow otherwise. Two valid cells are always less than cellCount apart.
    if (d > cellCount || d < -cellCount) return std::nullopt;
    const int64_t k = previous + d;
    if (k < 0 || k >= cellCount) return std::nullopt;
    cells.push_back(static_cast<int32_t>(k));
    previous = k;
  }
  if (at != data.size()) return std::nullopt;
  return cells;
}

std::optional<engine::PngChunk> PaintOrder::chunk() const {
  engine::PngChunk c{kChunkType, encodePaintOrder(cells_)};
  if (c.data.size() > engine::kMaxPngChunkBytes) return std::nullopt;
  return c;
}

namespace {

// `recorded` (when given) kept where the layer agrees, then the other painted cells in scan
// order.
std::vector<int32_t> replayable(const engine::Texture& colorLayer, const engine::Texture& picture,
                                const std::vector<int32_t>* recorded) {
  const int64_t cellCount = int64_t{colorLayer.width()} * colorLayer.height();
  std::vector<int32_t> order;
  // Indices are int32_t, so a layer with more cells than that type can count gives an empty order,
  // as does a size mismatch.
  if (cellCount <= 0 || cellCount > std::numeric_limits<int32_t>::max() ||
      picture.width() != colorLayer.width() || picture.height() != colorLayer.height())
    return order;
  std::vector<bool> listed(static_cast<size_t>(cellCount), false);
  if (recorded)
    for (const int32_t k : *recorded) {
      // The range test has to come first: k indexes `listed` and is turned into pixel coordinates.
      if (k < 0 || k >= cellCount || listed[static_cast<size_t>(k)] ||
          !painted(colorLayer, picture, k))
        continue;
      listed[static_cast<size_t>(k)] = true;
      order.push_back(k);
    }
  for (int32_t k = 0; k < static_cast<int32_t>(cellCount); ++k)
    if (!listed[static_cast<size_t>(k)] && painted(colorLayer, picture, k)) order.push_back(k);
  return order;
}

}  // namespace

PaintOrder PaintOrder::forLayer(const engine::Texture& colorLayer, const engine::Texture& picture,
                                std::span<const engine::PngChunk> chunks) {
  const int64_t cellCount = int64_t{colorLayer.width()} * colorLayer.height();
  std::optional<std::vector<int32_t>> recorded;
  for (const engine::PngChunk& c : chunks)
    if (c.type == kChunkType) {
      recorded = decodePaintOrder(c.data, cellCount);
      break;  // only the first such chunk counts
    }
  PaintOrder order;
  order.cells_ = replayable(colorLayer, picture, recorded ? &*recorded : nullptr);
  return order;
}

std::vector<int32_t> PaintOrder::checkedAgainst(const engine::Texture& colorLayer,
                                                const engine::Texture& picture) const {
  return replayable(colorLayer, picture, &cells_);
}

}  // namespace tessera
