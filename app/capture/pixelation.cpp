// SPDX-License-Identifier: Apache-2.0
#include "app/capture/pixelation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera {
namespace {

// byte / 255 as a colour channel holds it, looked up rather than divided per sample.
const std::array<float, 256>& unitChannels() {
  // Built on the first call and shared by reference afterwards; the language makes the
  // initialisation of a local static happen once even when threads race to it.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<float>(v) / 255.0f;
    return t;
  }();
  return table;
}

// Skips the reinitialisation when side and format already match, so drawing repeatedly at one size
// reuses the texture.
void ensure(engine::Texture& t, int side, engine::PixelFormat format) {
  if (t.width() != side || t.height() != side || t.format() != format)
    t.reinitialize(side, side, format);
}

}  // namespace

int32_t pictureSizeFor(int32_t minSize, int32_t maxSize, float t) {
  // Written as t > 0 so that a NaN fails the comparison and gives 0 instead of reaching the
  // integer conversion. With sizes 50 to 100, t = 0.5 gives 75 and t = 3 is held at 100.
  const float v = t > 0 ? std::min(t, 1.0f) : 0.0f;
  return static_cast<int32_t>(static_cast<float>(minSize) +
                              static_cast<float>(maxSize - minSize) * v);
}

int sampleIndex(int i, int squareSize, int pictureSize) {
  if (squareSize <= 0 || pictureSize <= 0) return 0;
  // For a square of 100 and a picture of 4, c is 25: i = 0 samples floor(12.5) = 12 and i = 3
  // samples floor(87.5) = 87. The clamp also covers an i outside the picture.
  const float c = static_cast<float>(squareSize) / static_cast<float>(pictureSize);
  const int s = static_cast<int>(std::floor(c * 0.5f + c * static_cast<float>(i)));
  return std::clamp(s, 0, squareSize - 1);
}

float luma(engine::Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

uint8_t greyByte(uint8_t r, uint8_t g, uint8_t b) {
  const auto& unit = unitChannels();
  // The weights add up to 1, so black stays 0 and white stays 255; pure red gives 0.299 * 255 =
  // 76.2, stored as 76.
  return engine::to_byte(0.299f * unit[r] + 0.587f * unit[g] + 0.114f * unit[b]);
}

void drawGrey(const CameraSquare& square, int pictureSize, engine::Texture& display) {
  // Returns before ensure, so a size of zero or less also leaves the previous picture in place.
  if (square.empty() || pictureSize <= 0) return;
  ensure(display, pictureSize, engine::PixelFormat::RGB24);
  // The offsets are in bytes and worked out once per picture: an entry of up finds the row in the
  // frame, an entry of across the sample within that row. The inner loop then only adds pointers.
  const CameraSquare::Offsets o = square.sampleOffsets(pictureSize);
  const uint8_t* frame = square.frameBytes();
  for (int y = 0; y < pictureSize; ++y) {
    const uint8_t* row = frame + o.up[static_cast<std::size_t>(y)];
    uint8_t* out = display.row(y);
    for (const std::size_t across : o.across) {
      const uint8_t* p = row + across;
      const uint8_t g = greyByte(p[0], p[1], p[2]);
      out[0] = out[1] = out[2] = g;
      out += 3;
    }
  }
}

void drawColour(const CameraSquare& square, int pictureSize, engine::Texture& picture) {
  if (square.empty() || pictureSize <= 0) return;
  ensure(picture, pictureSize, engine::PixelFormat::RGBA32);
  const CameraSquare::Offsets o = square.sampleOffsets(pictureSize);
  const uint8_t* frame = square.frameBytes();
  for (int y = 0; y < pictureSize; ++y) {
    const uint8_t* row = frame + o.up[static_cast<std::size_t>(y)];
    // The output pointer starts afresh at each row and moves 4 bytes per sample, 3 in drawGrey, so
    // the step must match the format given to ensure.
    uint8_t* out = picture.row(y);
    for (const std::size_t across : o.across) {
      const uint8_t* p = row + across;
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = 255;  // camera frames are opaque
      out += 4;
    }
  }
}

void drawGreyOf(const engine::Texture& colour, engine::Texture& grey) {
  // Compares width and height separately because ensure knows only one side, while a colour
  // texture may not be square.
  if (grey.width() != colour.width() || grey.height() != colour.height() ||
      grey.format() != engine::PixelFormat::RGB24)
    grey.reinitialize(colour.width(), colour.height(), engine::PixelFormat::RGB24);
  // The source step comes from its own format, so RGB24 and RGBA32 both work and alpha is skipped.
  // Pixels are walked as one run through data(), which relies on rows without padding.
  const auto bpp = static_cast<std::size_t>(colour.bytes_per_pixel());
  const std::size_t pixels = static_cast<std::size_t>(colour.width()) * colour.height();
  const uint8_t* in = colour.data();
  uint8_t* out = grey.data();
  for (std::size_t k = 0; k < pixels; ++k, in += bpp, out += 3)
    out[0] = out[1] = out[2] = greyByte(in[0], in[1], in[2]);
}

}  // namespace tessera
