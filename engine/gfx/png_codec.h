#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// Largest width or height accepted from a PNG file. Files come from a folder anyone can
// write, so the size is limited before any pixel memory is allocated.
inline constexpr int kMaxPngSide = 4096;

// Decodes PNG bytes into `texture`, which takes the image's size. Truecolour files without
// transparency become RGB24; every other kind (with alpha, grey, palette, or truecolour with a
// tRNS key) becomes RGBA32. 16-bit channels are reduced to 8. Rows are flipped so that
// get_pixel(0, 0) is the image's bottom-left pixel. On any failure the texture is untouched.
Result<void> decode_png(std::span<const uint8_t> bytes, Texture& texture);

// Encodes the texture as an 8-bit PNG: RGBA32 as truecolour with alpha, RGB24 as truecolour.
// The top row of the image is the texture's highest y. An empty texture is an error.
Result<std::vector<uint8_t>> encode_png(const Texture& texture);

}  // namespace engine
