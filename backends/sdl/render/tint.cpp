// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/tint.h"

#include <cstddef>

namespace sdl {

// Tints 8-bit pixels into a four-byte surface. channels_of() turns an SDL format into byte
// offsets, which tint_into() uses to read every supported layout with one loop.
std::optional<Channels> channels_of(Uint32 sdl_format) {
  switch (sdl_format) {
    case SDL_PIXELFORMAT_RGBA32:
      return Channels{4, 0, 1, 2, 3};
    case SDL_PIXELFORMAT_RGB24:
      return Channels{3, 0, 1, 2, -1};
    case SDL_PIXELFORMAT_ARGB8888:  // a 32-bit value: its bytes lie in the machine's order
      return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Channels{4, 2, 1, 0, 3} : Channels{4, 1, 2, 3, 0};
    default:
      return std::nullopt;
  }
}

void tint_into(const uint8_t* in, int pitch, Channels ch, int w, int h, bool flip, SDL_Color c,
               SDL_Surface& out) {
  for (int r = 0; r < h; ++r) {
    const uint8_t* p = in + std::size_t(r) * std::size_t(pitch);
    // When flipping with h = 4, source row 0 lands on row 3.
    auto* o = static_cast<uint8_t*>(out.pixels) + std::size_t(flip ? h - 1 - r : r) * out.pitch;
    for (int x = 0; x < w; ++x, p += ch.bytes, o += 4) {
      // Multiplied before dividing, in unsigned arithmetic: 200 tinted by 128 is 25600 / 255,
      // giving 100.
      o[0] = uint8_t(p[ch.r] * unsigned(c.r) / 255);
      o[1] = uint8_t(p[ch.g] * unsigned(c.g) / 255);
      o[2] = uint8_t(p[ch.b] * unsigned(c.b) / 255);
      o[3] = uint8_t((ch.alpha >= 0 ? p[ch.alpha] : 255u) * unsigned(c.a) / 255);
    }
  }
}

}  // namespace sdl
