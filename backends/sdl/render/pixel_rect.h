// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// A half-open box of window pixels, [x0, x1) x [y0, y1), y from the top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  SDL_Rect sdl() const { return {x0, y0, x1 - x0, y1 - y0}; }
  static PixelRect of(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
  bool operator==(const PixelRect&) const = default;

  PixelRect united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect intersected(const PixelRect& o) const {
    const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                      std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
  }
  PixelRect moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  // The parts of this box outside `o`: up to four boxes, some of them empty.
  std::array<PixelRect, 4> minus(const PixelRect& o) const {
    const PixelRect in = intersected(o);
    if (in.empty()) return {*this, {}, {}, {}};
    return {PixelRect{x0, y0, x1, in.y0}, PixelRect{x0, in.y1, x1, y1},
            PixelRect{x0, in.y0, in.x0, in.y1}, PixelRect{in.x1, in.y0, x1, in.y1}};
  }
};

// Boxes of pixels still to be made, made as they are needed or a few rows at a time.

// Whether any of `boxes` meets `area`.
inline bool meets(const std::vector<PixelRect>& boxes, const PixelRect& area) {
  return std::any_of(boxes.begin(), boxes.end(),
                     [&](const PixelRect& b) { return !b.intersected(area).empty(); });
}

// Calls `make` with the part of each box inside `area`, and leaves in `boxes` what lies outside.
template <typename Make>
void take(std::vector<PixelRect>& boxes, const PixelRect& area, Make&& make) {
  std::vector<PixelRect> left;
  for (const PixelRect& b : boxes) {
    const PixelRect part = b.intersected(area);
    if (part.empty()) {
      left.push_back(b);
      continue;
    }
    make(part);
    for (const PixelRect& rest : b.minus(part))
      if (!rest.empty()) left.push_back(rest);
  }
  boxes = std::move(left);
}

// The rows from the top of `box` that hold about `pixels` pixels: at least one row.
inline PixelRect top_rows(const PixelRect& box, int64_t pixels) {
  const int rows =
      int(std::min<int64_t>(box.height(), std::max<int64_t>(1, pixels / std::max(1, box.width()))));
  return {box.x0, box.y0, box.x1, box.y0 + rows};
}

// How many pixels `wanted` reaches past `held` on the side where it reaches farthest; 0 when it
// lies inside.
inline int overreach(const PixelRect& wanted, const PixelRect& held) {
  if (wanted.empty()) return 0;
  return std::max(
      {held.x0 - wanted.x0, wanted.x1 - held.x1, held.y0 - wanted.y0, wanted.y1 - held.y1, 0});
}

// The pixels SDL fills for a rectangle: it truncates the corner and the size.
inline SDL_Rect fill_pixels(const SDL_FRect& f) {
  return {int(f.x), int(f.y), std::max(int(f.w), 1), std::max(int(f.h), 1)};
}

}  // namespace sdl
