// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace sdl {

// Where a pixel's channels lie in its bytes; alpha < 0 when it has none (read as 255).
struct Channels {
  int bytes, r, g, b, alpha;
};

// The channels of pixels in an SDL format of 8-bit channels that tint_into reads: RGBA32 and
// RGB24 (bytes in that order, as engine textures hold them) and ARGB8888 (SDL_ttf's); nullopt
// for any other.
std::optional<Channels> channels_of(Uint32 sdl_format);

// `w` x `h` pixels from `in` (`pitch` bytes a row) into the RGBA32 surface `out` of that size,
// tinted exactly as SDL's modulating copy without blending tints (each channel times its tint
// over 255, rounded down), in one pass: SDL's blit with a tint takes several times as long.
// `flip`: the last row goes on top.
void tint_into(const uint8_t* in, int pitch, Channels ch, int w, int h, bool flip, SDL_Color tint,
               SDL_Surface& out);

}  // namespace sdl
