// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: any bytes, decoded as a PNG, checked as progress of a small fixed picture.
// The check must never crash, and what it accepts must be a colour layer the board can load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/board/progress_check.h"
#include "engine/gfx/png_codec.h"
#include "engine/gfx/texture.h"

namespace {

// 4 x 3: red, a colour off the tenths, a half-transparent blue, and two cells without a
// number. The seed corpus (tests/fuzz/corpus/progress_check) is made for this picture.
const engine::Texture& picture() {
  static const engine::Texture p = [] {
    engine::Texture t(4, 3);
    const engine::Color red{1, 0, 0, 1}, off{0.84f, 0.12f, 0.5f, 1}, blue{0, 0, 1, 0.7f};
    const engine::Color cells[3][4] = {
        {red, red, off, blue}, {off, {0, 0, 0, 0}, blue, red}, {blue, red, {1, 1, 1, 0.3f}, off}};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) t.set_pixel(x, y, cells[y][x]);
    return t;
  }();
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Texture progress;
  if (!engine::decode_png(std::span<const uint8_t>(data, size), progress).ok()) return 0;
  if (!tessera::checkProgress(progress, picture()).ok()) return 0;
  // Accepted progress is the picture's size and 32-bit: the board copies it byte for byte.
  if (progress.width() != picture().width() || progress.height() != picture().height() ||
      progress.format() != engine::PixelFormat::RGBA32 ||
      progress.size_bytes() != static_cast<size_t>(picture().width() * picture().height() * 4))
    std::abort();
  return 0;
}
