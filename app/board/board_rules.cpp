#include "app/board/board_rules.h"

#include <algorithm>
#include <cmath>

namespace tessera {

float widenedOrthographicSize(float current, int w, int h, float screenW, float screenH) {
  if (!(w > kWideningWidth || h > kWideningHeight)) return current;
  float extra = 0;
  if (w > kWideningWidth) extra = static_cast<float>(w - kWideningWidth) * (screenH / screenW);
  if (h > kWideningHeight) extra = extra + static_cast<float>(h - kWideningHeight);
  return extra * 0.5f + current;
}

std::optional<Cell> cellAtWorld(engine::Vec3 world, engine::Vec2 offset,
                                engine::Vec3 picturePosition, int w, int h) {
  const float fx = std::floor(world.x + offset.x - picturePosition.x);
  const float fy = std::floor(world.y + offset.y - picturePosition.y);
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(w) && fy < static_cast<float>(h)))
    return std::nullopt;  // also rejects NaN
  return Cell{static_cast<int>(fx), static_cast<int>(fy)};
}

std::optional<int> nextUnfinishedColor(const std::vector<std::vector<int32_t>>& mapping,
                                       int currentIndex) {
  const int n = static_cast<int>(mapping.size());
  if (n == 0) return std::nullopt;
  const int start = ((currentIndex % n) + n) % n;
  for (int i = 0; i < n; ++i) {
    const int j = (i + start) % n;
    if (!mapping[j].empty()) return j;
  }
  return std::nullopt;
}

bool removeCell(std::vector<int32_t>& cells, int32_t k) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), k);
  if (it == cells.end() || *it != k) return false;
  cells.erase(it);
  return true;
}

engine::Vec3 hintTarget(Cell cell, engine::Vec2 offset, float z) {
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
      out.set_pixel(x, y, c.a > 0.5f ? c : grey.get_pixel(x, y));
    }
  out.apply();
  return out;
}

}  // namespace tessera
