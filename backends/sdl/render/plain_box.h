// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>

namespace sdl {

// The box around an image's middle whose pixels are all clear or all opaque: a blended copy
// leaves clear pixels as they are and puts opaque ones down as they are, so the box can be
// skipped, or copied without blending, and only the bands around it blend.
struct PlainBox {
  SDL_Rect box{0, 0, 0, 0};  // empty when the middle pixel is neither clear nor opaque
  bool opaque = false;
};

// The plain box of an RGBA32 surface (locked if it must be): the widest run of the middle
// pixel's alpha along the middle row, then as many rows above and below as hold it throughout;
// or the same grown along the middle column first, if that gives more.
PlainBox plain_box_of(const SDL_Surface& rgba32);

// A blended copy of all of `image` (unscaled, unmodulated, made with `plain`) to `at`, its own
// size, that gives the same pixels as one SDL_RenderCopy while blending only outside the box.
void copy_around_plain(SDL_Renderer* renderer, SDL_Texture* image, const PlainBox& plain,
                       const SDL_Rect& at);

}  // namespace sdl
