// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/texture.h"

#include <algorithm>

namespace engine {

// Allocates the pixel memory and reads, writes and fills it. The constructor and resize() both go
// through reinitialize(), so size, format and buffer change together, and row() offsets rely on
// that agreement.
Texture::Texture(int width, int height, PixelFormat format) {
  reinitialize(width, height, format);
}

void Texture::reinitialize(int width, int height, PixelFormat format) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  format_ = format;
  // format_ must already be set, as bytes_per_pixel() reads it: 2 x 3 in RGB24 gives 18 bytes.
  bytes_.assign(static_cast<size_t>(width_) * height_ * bytes_per_pixel(), 0);
  ++revision_;
}

Color Texture::get_pixel(int x, int y) const {
  // Must precede the clamps: a zero width would make their upper bound -1, below the lower one.
  if (empty()) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = row(y) + static_cast<size_t>(x) * bytes_per_pixel();
  return Color::from_bytes(p[0], p[1], p[2], format_ == PixelFormat::RGBA32 ? p[3] : 255);
}

void Texture::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = row(y) + static_cast<size_t>(x) * bytes_per_pixel();
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  if (format_ == PixelFormat::RGBA32) p[3] = to_byte(c.a);
}

void Texture::fill(Color c) {
  if (empty()) return;
  for (int x = 0; x < width_; ++x) set_pixel(x, 0, c);
  // Colours are converted once, for row 0; the other rows copy its bytes.
  for (int y = 1; y < height_; ++y) std::copy(row(0), row(0) + stride(), row(y));
}

}  // namespace engine
