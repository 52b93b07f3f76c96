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
  // The box grown along the middle row first, or along the middle column first: the larger.
  const auto grown = [&](bool row_first) {
    // (u, v): (x, y) when growing along the row first, (y, x) along the column.
    const int nu = row_first ? s.w : s.h, nv = row_first ? s.h : s.w;
    const auto at = [&](int u, int v) { return row_first ? alpha_at(s, u, v) : alpha_at(s, v, u); };
    const int cu = row_first ? cx : cy, cv = row_first ? cy : cx;
    int u0 = cu, u1 = cu + 1;
    while (u0 > 0 && at(u0 - 1, cv) == a) --u0;
    while (u1 < nu && at(u1, cv) == a) ++u1;
    const auto line_holds = [&](int v) {
      for (int u = u0; u < u1; ++u)
        if (at(u, v) != a) return false;
      return true;
    };
    int v0 = cv, v1 = cv + 1;
    while (v0 > 0 && line_holds(v0 - 1)) --v0;
    while (v1 < nv && line_holds(v1)) ++v1;
    return row_first ? SDL_Rect{u0, v0, u1 - u0, v1 - v0} : SDL_Rect{v0, u0, v1 - v0, u1 - u0};
  };
  const SDL_Rect across = grown(true), down = grown(false);
  p.box = int64_t(across.w) * across.h >= int64_t(down.w) * down.h ? across : down;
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
