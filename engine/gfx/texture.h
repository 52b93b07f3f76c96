// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/color.h"

namespace engine {

enum class PixelFormat { RGBA32, RGB24 };

inline int bytes_per_pixel(PixelFormat f) {
  return f == PixelFormat::RGBA32 ? 4 : 3;
}

enum class Filter { Bilinear, Point };

// A picture in memory that a renderer can show.
//
// Addressing: (x, y) from the BOTTOM-LEFT, y up, so pixel (x, y) is cell k = x + y * width.
// Memory order matches: rows are stored bottom row first, each row left to right, with no
// padding (stride = width * bytes_per_pixel). So data()[(x + y * width) * bpp] is pixel (x, y),
// and row(0) is the bottom row. Image files store the top row first; the PNG codec flips on
// decode and encode, and a backend that uploads to a top-row-first API flips rows too.
//
// Pixel writes change only the memory copy. apply() marks the copy for upload by bumping
// revision(); a backend re-uploads when the revision it last saw differs, so uploads happen
// only when asked for.
class Texture {
 public:
  Texture() = default;
  // All bytes zero: transparent black for RGBA32, black for RGB24. Negative sizes become 0.
  Texture(int width, int height, PixelFormat format = PixelFormat::RGBA32);

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int bytes_per_pixel() const { return engine::bytes_per_pixel(format_); }
  int stride() const { return width_ * bytes_per_pixel(); }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Reads are exact: each channel is byte / 255; alpha is 1 for RGB24. Coordinates outside the
  // texture are clamped to its edge; an empty texture reads as Color::clear().
  Color get_pixel(int x, int y) const;
  // Stores round(v * 255) per channel, clamped to 0..255; alpha is dropped for RGB24.
  // Writes outside the texture are ignored.
  void set_pixel(int x, int y, Color c);
  void fill(Color c);

  // Raw access for hot loops (layout above).
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  size_t size_bytes() const { return bytes_.size(); }
  uint8_t* row(int y) { return bytes_.data() + static_cast<size_t>(y) * stride(); }
  const uint8_t* row(int y) const { return bytes_.data() + static_cast<size_t>(y) * stride(); }

  // New size and format with every byte zero. Bumps the revision, since the GPU copy is stale.
  void reinitialize(int width, int height, PixelFormat format);
  void resize(int width, int height) { reinitialize(width, height, format_); }

  // Asks the backend to upload the memory copy.
  void apply() { ++revision_; }
  uint64_t revision() const { return revision_; }

  Filter filter() const { return filter_; }
  void set_filter(Filter f) { filter_ = f; }

 private:
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA32;
  Filter filter_ = Filter::Bilinear;
  uint64_t revision_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
