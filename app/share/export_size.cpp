// SPDX-License-Identifier: Apache-2.0
#include "app/share/export_size.h"

#include <algorithm>
#include <cstring>

namespace tessera::share {

// Enlarges a picture by pixel repetition: exportPicture takes a whole-number factor from
// exportScale and passes it to scaledUp, which builds a new texture. The division rounds up, so a
// longer side of 300 gives (1024 + 299) / 300 = 4 and comes out 1200 pixels long.
int exportScale(int width, int height) {
  const int longer = std::max(width, height);
  if (longer <= 0) return 1;
  return std::max(1, (kExportLongSide + longer - 1) / longer);
}

engine::Texture scaledUp(const engine::Texture& picture, int scale) {
  scale = std::max(scale, 1);
  engine::Texture out(picture.width() * scale, picture.height() * scale, picture.format());
  const int bpp = picture.bytes_per_pixel();
  for (int y = 0; y < picture.height(); ++y) {
    const uint8_t* from = picture.row(y);
    uint8_t* first = out.row(y * scale);
    for (int x = 0; x < picture.width(); ++x)
      for (int i = 0; i < scale; ++i)
        std::memcpy(first + (static_cast<size_t>(x) * scale + i) * bpp, from + x * bpp, bpp);
    // The block's first output row is complete here, so its other scale - 1 rows are plain copies
    // of it.
    for (int i = 1; i < scale; ++i)
      std::memcpy(out.row(y * scale + i), first, static_cast<size_t>(out.stride()));
  }
  out.set_filter(engine::Filter::Point);
  return out;
}

engine::Texture exportPicture(const engine::Texture& picture) {
  return scaledUp(picture, exportScale(picture.width(), picture.height()));
}

}  // namespace tessera::share
