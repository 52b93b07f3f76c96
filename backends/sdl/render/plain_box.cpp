// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/plain_box.h"

#include <cstddef>
#include <cstdint>

namespace sdl {
namespace {

int alpha_at(const SDL_Surface& s, int x, int y) {
  // RGBA32 holds its bytes in that order whatever the machine's byte order.
  return static_cast<const uint8_t*>(
      s.pixels)[std::size_t(y) * std::size_t(s.pitch) + std::size_t(x) * 4 + 3];
}

}  // namespace

PlainBox plain_box_of(const SDL_Surface& s) {
  PlainBox p;
  if (s.w <= 0 || s.h <= 0 || !s.pixels || s.format->format != SDL_PIXELFORMAT_RGBA32) return p;
  const int cx = s.w / 2, cy = s.h / 2;
  const int a = alpha_at(s, cx, cy);
  if (a != 0 && a != 255) return p;
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && alpha_at(s, x0 - 1, cy) == a) --x0;
  while (x1 < s.w && alpha_at(s, x1, cy) == a) ++x1;
  const auto row_holds = [&](int y) {
    for (int x = x0; x < x1; ++x)
      if (alpha_at(s, x, y) != a) return false;
    return true;
  };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && row_holds(y0 - 1)) --y0;
  while (y1 < s.h && row_holds(y1)) ++y1;
  p.box = {x0, y0, x1 - x0, y1 - y0};
  p.opaque = a == 255;
  return p;
}

void copy_around_plain(SDL_Renderer* renderer, SDL_Texture* image, const PlainBox& plain,
                       const SDL_Rect& at) {
  const SDL_Rect& b = plain.box;
  // A small box saves less than the copies it splits into cost.
  constexpr int kSmallest = 16;
  if (b.w < kSmallest || b.h < kSmallest) {
    SDL_RenderCopy(renderer, image, nullptr, &at);
    return;
  }
  const auto part = [&](int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect from{x, y, w, h}, to{at.x + x, at.y + y, w, h};
    SDL_RenderCopy(renderer, image, &from, &to);
  };
  part(0, 0, at.w, b.y);
  part(0, b.y + b.h, at.w, at.h - b.y - b.h);
  part(0, b.y, b.x, b.h);
  part(b.x + b.w, b.y, at.w - b.x - b.w, b.h);
  if (!plain.opaque) return;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(image, &mode);
  SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
  part(b.x, b.y, b.w, b.h);
  SDL_SetTextureBlendMode(image, mode);
}

}  // namespace sdl
