// SPDX-License-Identifier: Apache-2.0
#include "app/board/next_picture.h"

namespace tessera {

bool paintedThrough(const engine::Texture& layer, const engine::Texture& picture) {
  // Also keeps the loop's get_pixel calls inside both textures.
  if (layer.width() != picture.width() || layer.height() != picture.height()) return false;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.get_pixel(x, y).a >= 0.5f && layer.get_pixel(x, y).a < 0.5f) return false;
  return true;
}

std::optional<int> nextUnfinished(int current, int count,
                                  const std::function<bool(int)>& finished) {
  // Starting at 1 and stopping before count leaves out `current` itself; a count of 0 or 1 gives
  // none.
  for (int step = 1; step < count; ++step) {
    // Adding count again keeps a negative `current` in range: -3 of 5 gives 3 at the first step.
    const int k = ((current + step) % count + count) % count;
    if (!finished(k)) return k;
  }
  return std::nullopt;
}

}  // namespace tessera
