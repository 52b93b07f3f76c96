// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// Largest width or height accepted from a PNG file. Files come from a folder anyone can
// write, so the size is limited before any pixel memory is allocated.
inline constexpr int kMaxPngSide = 4096;

// Largest ancillary chunk read from (or written to) a PNG file; a file with a larger one is
// refused as a whole by the decoder, so the encoder refuses to write one.
inline constexpr size_t kMaxPngChunkBytes = 1 << 20;

// A chunk the codec carries without knowing it: a four-letter type and its data. Only private
// ancillary types are accepted (first and second letter lower case, third upper case), so
// that every other reader may skip it and no standard chunk can be forged through one.
struct PngChunk {
  std::array<char, 4> type{};
  std::vector<uint8_t> data;
};

// Whether `type` names a private ancillary chunk.
bool is_private_chunk_type(const std::array<char, 4>& type);

// Decodes PNG bytes into `texture`, which takes the image's size. Truecolour files without
// transparency become RGB24; every other kind (with alpha, grey, palette, or truecolour with a
// tRNS key) becomes RGBA32. 16-bit channels are reduced to 8. Rows are flipped so that
// get_pixel(0, 0) is the image's bottom-left pixel. On any failure the texture is untouched.
// When `extra` is given it receives the file's private ancillary chunks, in file order; it is
// left alone on failure too.
Result<void> decode_png(std::span<const uint8_t> bytes, Texture& texture,
                        std::vector<PngChunk>* extra = nullptr);

// Encodes the texture as an 8-bit PNG: RGBA32 as truecolour with alpha, RGB24 as truecolour.
// The top row of the image is the texture's highest y. `extra` chunks are written after the
// header. An empty texture, a chunk type that is not private ancillary or a chunk larger than
// kMaxPngChunkBytes is an error.
Result<std::vector<uint8_t>> encode_png(const Texture& texture,
                                        std::span<const PngChunk> extra = {});

}  // namespace engine
