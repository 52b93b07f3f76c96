// SPDX-License-Identifier: Apache-2.0
#include "app/board/progress_check.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/board/board_colors.h"

namespace tessera {
namespace {

// The byte the colour layer stores for a channel rounded to `tenth` tenths: painting writes
// the rounded colour through Texture::set_pixel, so its conversion gives the bytes.
const std::array<uint8_t, 11>& paintedBytes() {
  // Built once, on the first call, and shared by later ones. Entry 3 holds the byte set_pixel
  // stores for 0.3; separate arithmetic here could round differently and reject good progress.
  static const std::array<uint8_t, 11> bytes = [] {
    std::array<uint8_t, 11> b{};
    engine::Texture one(1, 1);
    for (int t = 0; t <= 10; ++t) {
      const float v = static_cast<float>(t) / 10.0f;
      one.set_pixel(0, 0, {v, v, v, v});
      b[static_cast<std::size_t>(t)] = one.data()[0];
    }
    return b;
  }();
  return bytes;
}

std::string cellName(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

engine::Result<void> checkProgress(const engine::Texture& progress,
                                   const engine::Texture& picture) {
  if (progress.format() != engine::PixelFormat::RGBA32)
    return engine::fail("it has no alpha channel");
  if (progress.width() != picture.width() || progress.height() != picture.height() ||
      picture.empty())
    return engine::fail("it is " + std::to_string(progress.width()) + " x " +
                        std::to_string(progress.height()) + ", the picture " +
                        std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
  const auto& painted = paintedBytes();
  const int bpp = picture.bytes_per_pixel();
  const uint8_t* px = progress.data();
  const uint8_t* pic = picture.data();
  for (int y = 0; y < progress.height(); ++y) {
    // Both pointers advance in the loop header, so skipping an unpainted pixel still leaves them
    // on the same cell.
    for (int x = 0; x < progress.width(); ++x, px += 4, pic += bpp) {
      if (px[3] == 0) continue;  // not painted
      // Without a fourth byte, pic[3] would belong to the next pixel, so such a picture counts as
      // opaque.
      const uint8_t alpha = bpp == 4 ? pic[3] : 255;
      bool matches;
      if (static_cast<float>(alpha) / 255.0f < kNumberedAlpha) {
        // The board lays opaque white under the cells it does not number.
        matches = px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255;
      } else {
        auto rounded = [&](uint8_t byte) { return painted[tenthOfByte(byte)]; };
        matches = px[0] == rounded(pic[0]) && px[1] == rounded(pic[1]) &&
                  px[2] == rounded(pic[2]) && px[3] == rounded(alpha);
      }
      if (!matches) return engine::fail("cell " + cellName(x, y) + " is not a colour it can have");
    }
  }
  return {};
}

}  // namespace tessera
