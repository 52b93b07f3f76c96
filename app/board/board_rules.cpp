// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessera {

// Stateless arithmetic for the board: the camera size, world points and strokes turned into cells,
// the per-colour cell lists, the hint position and the merged picture. Cells count from the
// picture's lower-left corner, and the cells returned lie inside the picture. Nothing is
// remembered between calls, and removeCell alone changes an argument.
float widenedOrthographicSize(float current, int w, int h, float screenW, float screenH) {
  if (!(w > kWideningWidth || h > kWideningHeight)) return current;
  // A 65 x 60 picture on a 1000 x 2000 screen gives 20 * 2 + 10 = 50, so the size grows by 25.
  float extra = 0;
  if (w > kWideningWidth) extra = static_cast<float>(w - kWideningWidth) * (screenH / screenW);
  if (h > kWideningHeight) extra = extra + static_cast<float>(h - kWideningHeight);
  return extra * 0.5f + current;
}

std::optional<Cell> cellAtWorld(engine::Vec3 world, engine::Vec2 offset,
                                engine::Vec3 picturePosition, int w, int h) {
  // A plain cast would truncate -0.5 to 0 and count a point just outside as cell 0.
  const float fx = std::floor(world.x + offset.x - picturePosition.x);
  const float fy = std::floor(world.y + offset.y - picturePosition.y);
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(w) && fy < static_cast<float>(h)))
    return std::nullopt;  // also rejects NaN
  return Cell{static_cast<int>(fx), static_cast<int>(fy)};
}

std::vector<Cell> cellsOnStroke(engine::Vec2 a, engine::Vec2 b, int w, int h) {
  std::vector<Cell> cells;
  if (w <= 0 || h <= 0 || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y))
    return cells;
  // Clip to the picture first (Liang-Barsky), so the walk is never longer than w + h cells.
  const float dx = b.x - a.x, dy = b.y - a.y;
  float t0 = 0, t1 = 1;
  const auto inside = [&](float p, float q) {  // keeps the part with p * t <= q
    // The stroke runs parallel to this edge, so its start alone decides; a stroke of no length
    // passes here four times and yields one cell.
    if (p == 0) return q >= 0;
    const float r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!inside(-dx, a.x) || !inside(dx, static_cast<float>(w) - a.x) || !inside(-dy, a.y) ||
      !inside(dy, static_cast<float>(h) - a.y))
    return cells;
  // A point exactly on the right or top edge floors to w or h, hence the clamp.
  const auto cellOf = [&](float t) {
    return Cell{std::clamp(static_cast<int>(std::floor(a.x + t * dx)), 0, w - 1),
                std::clamp(static_cast<int>(std::floor(a.y + t * dy)), 0, h - 1)};
  };
  Cell c = cellOf(t0);
  const Cell end = cellOf(t1);
  // Grid walk: step into whichever neighbour the line reaches first (t along the stroke).
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const float stepX = dx != 0 ? 1 / std::abs(dx) : kNever;
  const float stepY = dy != 0 ? 1 / std::abs(dy) : kNever;
  // From x = 0.5 with dx = 2 the first border is at t = 0.25, and the next one stepX = 0.5 later.
  float nextX = dx > 0   ? (static_cast<float>(c.x + 1) - a.x) / dx
                : dx < 0 ? (static_cast<float>(c.x) - a.x) / dx
                         : kNever;
  float nextY = dy > 0   ? (static_cast<float>(c.y + 1) - a.y) / dy
                : dy < 0 ? (static_cast<float>(c.y) - a.y) / dy
                         : kNever;
  cells.push_back(c);
  for (int i = 0; i < w + h && c != end; ++i) {
    if (std::min(nextX, nextY) > t1) break;  // rounding: the end lies in a neighbour
    // On a tie the walk goes vertically first, so it never steps diagonally.
    if (nextX < nextY) {
      c.x += sx;
      nextX += stepX;
    } else {
      c.y += sy;
      nextY += stepY;
    }
    if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h) break;
    cells.push_back(c);
  }
  if (cells.back() != end) cells.push_back(end);
  return cells;
}

std::optional<int> nextUnfinishedColor(const std::vector<std::vector<int32_t>>& mapping,
                                       int currentIndex) {
  const int n = static_cast<int>(mapping.size());
  if (n == 0) return std::nullopt;
  // The remainder of a negative number is negative in C++: with n = 5, -1 becomes 4.
  const int start = ((currentIndex % n) + n) % n;
  for (int i = 0; i < n; ++i) {
    const int j = (i + start) % n;
    if (!mapping[j].empty()) return j;
  }
  return std::nullopt;
}

bool removeCell(std::vector<int32_t>& cells, int32_t k) {
  // The binary search needs the ascending order, which erasing keeps.
  const auto it = std::lower_bound(cells.begin(), cells.end(), k);
  if (it == cells.end() || *it != k) return false;
  cells.erase(it);
  return true;
}

engine::Vec3 hintTarget(Cell cell, engine::Vec2 offset, float z) {
  // This is cellAtWorld solved for the world origin: offset 10 and cell 3 give 6.5, and floor(10 -
  // 6.5) is 3 again.
  return {offset.x - static_cast<float>(cell.x) - 0.5f,
          offset.y - static_cast<float>(cell.y) - 0.5f, z};
}

engine::Texture combinePictures(const engine::Texture& colorLayer, const engine::Texture& grey) {
  const int w = colorLayer.width(), h = colorLayer.height();
  engine::Texture out(w, h, engine::PixelFormat::RGBA32);
  out.set_filter(engine::Filter::Point);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color c = colorLayer.get_pixel(x, y);
      // The chosen pixel is taken whole, without blending.
      out.set_pixel(x, y, c.a > 0.5f ? c : grey.get_pixel(x, y));
    }
  out.apply();
  return out;
}

}  // namespace tessera
